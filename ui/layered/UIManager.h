#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/framework/FrameworkModule.h"
#include "ui/layered/EWindowLayer.h"
#include "ui/layered/ITemplateSource.h"
#include "ui/layered/UIGroup.h"
#include "ui/layered/UIPrefabData.h"
#include "ui/layered/UIWnd.h"

namespace tessaro::framework::ui {

// The framework module that shows windows made from templates in eight stacked layers (`UIGroup`s
// under "UIRoot", kept across scene loads). Templates are loaded by path through the template
// source and cached by window name; a window found by name is raised instead of made again:
//
//   auto& ui = FrameworkEntry::GetModule<UIManager>();
//   ui.SetTemplateSource(std::move(source));
//   ui.OpenWindow("window_shop", EWindowLayer::Pop);   // loads "ui/window_shop"
//   ui.CloseWindow("window_shop", false);              // hidden, keeps its place
//   ui.CloseWindow("window_shop", true);               // destroyed; the template goes back
//
// A template goes back to the source only when no layer holds a window of its name any more. Main
// thread only.
class UIManager final : public FrameworkModule {
public:
    static constexpr std::string_view kFullTypeName = "Tessaro.Framework.UI.UIManager";
    static constexpr std::string_view defaultPath = "ui/";
    static constexpr std::string_view kLayerName = "UI";

    void SetTemplateSource(std::unique_ptr<ITemplateSource> source) { templates_ = std::move(source); }

    void OpenWindow(const std::string& uiName, EWindowLayer layer);
    // Loads path + uiName when no template of that name is cached. Throws std::logic_error without a
    // template source; the source's own errors (an uninitialised bundle manager) reach the caller.
    void OpenWindow(const std::string& path, const std::string& uiName, EWindowLayer layer);
    void CloseWindow(const std::string& uiName, bool isDestroy);

    UIGroup* GetGroup(EWindowLayer layer) const;
    // The first window of that name, searching the layers bottom to top.
    UIWnd* GetUIWnd(const std::string& uiName) const;
    UIWnd* GetUIWnd(const std::string& uiName, EWindowLayer layer) const;

private:
    void Init() override;
    void Update(float /*elapseTime*/, float /*realElapseTime*/) override {}
    void LateUpdate() override {}
    void Shutdown() override {}

    const UIPrefabData* CachedOrLoaded(const std::string& path, const std::string& uiName);
    bool AnyGroupHolds(const std::string& uiName) const;

    std::map<EWindowLayer, std::unique_ptr<UIGroup>> groupMap;
    std::unordered_map<std::string, UIPrefabData> uiPrefabDic;
    std::unique_ptr<ITemplateSource> templates_;
};

}  // namespace tessaro::framework::ui
