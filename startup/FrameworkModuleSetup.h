#pragma once

namespace bingo {

// Registers the framework launcher's modules with it: the script tick module, the layered UI
// manager (its templates from the older bundle manager), the TCP network module and the plain HTTP
// module. Call it once before a launcher's module set-up runs.
class FrameworkModuleSetup {
public:
    FrameworkModuleSetup() = delete;

    static void RegisterLauncherModules();
};

}  // namespace bingo
