/*
 * Shows the updater's versions, progress and log in a debug window and offers a button to restart
 * the update. Every frame the component compares `Show` with the window it holds and opens or
 * closes accordingly; disabling it closes the window too. The text is rebuilt from the service's
 * context on each draw, so the view keeps no copy.
 */
#include "updater/AppUpdaterDebugView.h"

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "updater/AppUpdaterContext.h"
#include "updater/AppUpdaterManager.h"
#include "updater/AppUpdaterService.h"
#include "updater/AppUpdaterVersion.h"
#include "updater/AppVersionManager.h"
#include "updater/VersionManifestParser.h"

namespace bingo {

namespace {
constexpr float kWindowShare = 0.8F;
}  // namespace

void AppUpdaterDebugView::OnCreate() {
    service_ = GetGameObject().GetComponent<AppUpdaterService>();
    if (service_ == nullptr) {
        // Disabled before the throw, so a view without its service does not stay active.
        SetEnabled(false);
        throw std::logic_error("AppUpdaterDebugView needs the AppUpdaterService component on its object");
    }
}

void AppUpdaterDebugView::OnStart() {
    const auto& screen = GetGameObject().GetEngine().GetScreen();
    const auto width = static_cast<float>(screen.width);
    const auto height = static_cast<float>(screen.height);
    // Centres a window of 80% of each side: a 1000 x 500 screen gives x 100, y 50, width 800 and
    // height 400.
    windPos_ = {(width - kWindowShare * width) / 2, (height - kWindowShare * height) / 2,
                kWindowShare * width, kWindowShare * height};
}

void AppUpdaterDebugView::OnEnable() {
    if (Show) OpenWindow();
}

void AppUpdaterDebugView::OnDisable() { CloseWindow(); }

void AppUpdaterDebugView::OnUpdate() {
    if (Show) {
        OpenWindow();
    } else {
        CloseWindow();
    }
}

void AppUpdaterDebugView::OpenWindow() {
    // An id of 0 means no window is open, which makes the call from OnUpdate in every frame
    // harmless.
    if (service_ == nullptr || window_ != 0) return;
    auto& layer = GetGameObject().GetEngine().Service<engine::gui::GuiLayer>();
    // The callback captures `this`, so the window must be removed before the view goes away.
    window_ = layer.AddWindow(kTitle, [this](engine::gui::Gui& gui) { Draw(gui); });
}

void AppUpdaterDebugView::CloseWindow() {
    if (window_ == 0) return;
    // Looked up with FindService, which may give null, so closing also works when the layer is
    // already gone. The id is reset in either case.
    if (auto* layer = GetGameObject().GetEngine().FindService<engine::gui::GuiLayer>())
        layer->RemoveWindow(window_);
    window_ = 0;
}

void AppUpdaterDebugView::Draw(engine::gui::Gui& gui) const {
    gui.Text("组件版本: " + AppUpdaterVersion::GetVersionInfo());
    gui.Text("版本 : " + AppVersionManager::GetAppVersionDesc());
    gui.Separator();
    if (gui.Button("启动热更")) AppUpdaterManager::AppUpdaterStartUpdateAgain();
    gui.Separator();
    gui.Text("一般信息");
    gui.Text(VersionManifestParser::Pools().ToString());
    // Without a context the window still shows the versions and the button.
    if (const AppUpdaterContext* context = service_->Context()) {
        gui.Text(context->ToString());
        gui.Separator();
        gui.Text("运行时信息 : ");
        gui.Text(context->InfoStringBuilder);
    }
}

}  // namespace bingo
