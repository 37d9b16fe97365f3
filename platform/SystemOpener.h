// Platform: the system's file and URL opener.
#pragma once

#include <string>
#include <vector>

namespace ZYQsonics {

class SystemOpener {
public:
    virtual ~SystemOpener() = default;
    // Shows a file or folder (an absolute path) with the desktop's default application.
    virtual bool openFile(const std::string& path) = 0;
    virtual bool openUrl(const std::string& url) = 0;
};

// Runs "xdg-open" through posix_spawnp with the target as its only argument, never through a
// shell. Success is a clean exit within a few seconds, or a launcher still running by then.
// A target that is empty, holds a control character or could pass for an option is refused.
class XdgOpener : public SystemOpener {
public:
    bool openFile(const std::string& path) override;
    bool openUrl(const std::string& url) override;
};

// Test double: records every request and answers with `result`.
class RecordingOpener : public SystemOpener {
public:
    bool openFile(const std::string& path) override {
        files.push_back(path);
        return result;
    }
    bool openUrl(const std::string& url) override {
        urls.push_back(url);
        return result;
    }

    std::vector<std::string> files;
    std::vector<std::string> urls;
    bool result = true;
};

}  // namespace ZYQsonics
