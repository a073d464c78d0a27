/*
 * Ties each launcher slot to the concrete module type that fills it; only the UI slot also passes
 * a callback that configures its module.
 */
#include "startup/FrameworkModuleSetup.h"

#include <memory>

#include "assets/bundle/BundleTemplateSource.h"
#include "core/framework/GameLauncher.h"
#include "net/http/HttpManager.h"
#include "net/tcp/NetworkManager.h"
#include "ui/layered/UIManager.h"
#include "ui/lua/LuaManager.h"

namespace bingo {

void FrameworkModuleSetup::RegisterLauncherModules() {
    using tessaro::framework::GameLauncher;
    using tessaro::framework::LauncherModule;
    GameLauncher::RegisterModule<tessaro::framework::lua::LuaManager>(LauncherModule::Lua);
    GameLauncher::RegisterModule<tessaro::framework::ui::UIManager>(
        LauncherModule::UI, [](tessaro::framework::ui::UIManager& ui) {
            // Each UI manager that reaches this callback gets a template source of its own and
            // owns it through the unique_ptr.
            ui.SetTemplateSource(std::make_unique<BundleTemplateSource>());
        });
    GameLauncher::RegisterModule<tessaro::framework::network::NetworkManager>(LauncherModule::Network);
    GameLauncher::RegisterModule<tessaro::framework::http::HttpManager>(LauncherModule::Http);
}

}  // namespace bingo
