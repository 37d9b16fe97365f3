// GUI adapters: gives the engine's valueChanged, beginEdit and endEdit names of their own, for
// peers whose VSTGUI base has operations of the same names that must keep VSTGUI's meaning.
#pragma once

namespace ZYQsonics {

template <typename Interface>
class EngineViewBridge : public Interface {
public:
    void valueChanged() final { engineValueChanged(); }
    void beginEdit() final { engineBeginEdit(); }
    void endEdit() final { engineEndEdit(); }

protected:
    virtual void engineValueChanged() {}
    virtual void engineBeginEdit() {}
    virtual void engineEndEdit() {}
};

}  // namespace ZYQsonics
