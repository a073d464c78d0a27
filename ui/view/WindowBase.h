#pragma once

#include <string>

#include "ui/view/ViewBase.h"

namespace bingo {

class WindowManager;

// A view opened, registered and closed by `WindowManager` under the template path `ResPath`.
class WindowBase : public ViewBase {
public:
    explicit WindowBase(engine::GameObject& transform) : ViewBase(transform) {}

    const std::string& ResPath() const { return registeredPath_; }
    void SetResPath(std::string resPath) { registeredPath_ = std::move(resPath); }
    bool IsClosed() const { return closed_; }

    // Windows override it to react to their closing.
    virtual void OnClose() {}
    // Also destroys the window's root object (at the end of the frame) when it still exists.
    void Dispose() override;

private:
    friend class WindowManager;
    std::string registeredPath_;
    bool closed_ = false;
};

}  // namespace bingo
