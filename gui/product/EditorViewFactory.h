// Editor: installs the editor view the edit controller makes for the host's "editor" request.
#pragma once

namespace ZYQsonics {

// Installs the maker into the edit controller; called once at module start-up.
void installEditorView();

}  // namespace ZYQsonics
