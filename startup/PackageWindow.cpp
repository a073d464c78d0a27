/*
 * Opens a window template as one step and takes it down again. The constructor loads the template
 * synchronously, places an instance under the parent and then lets the caller's setup wire it.
 * Each failure it handles ends in Fail, which undoes the steps done so far, logs and throws, while
 * Close is the ordinary way out.
 */
#include "startup/PackageWindow.h"

#include <stdexcept>

#include "assets/PackageManager.h"
#include "core/BLog.h"
#include "hub/GameEntity.h"
#include "platform/engine/Engine.h"
#include "platform/ui/TemplateAsset.h"

namespace bingo {

PackageWindow::PackageWindow(std::string owner, std::string location, const Setup& setup)
    : owner_(std::move(owner)), location_(std::move(location)) {
    PackageManager* packages = GameEntity::PackageManager();
    if (packages == nullptr) Fail("there is no package manager");
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject* parent = engine.FindObject(kParent);
    if (parent == nullptr) Fail("the scene has no " + std::string(kParent));
    try {
        handle_ = packages->LoadAssetSync(std::string(kPackage), location_,
                                          pkg::AssetType::Of<engine::ui::TemplateAsset>());
    } catch (const std::exception& error) {  // the packages are not ready
        Fail(error.what());
    }
    const auto asset = handle_.GetAssetObject<engine::ui::TemplateAsset>();
    if (!asset) {
        Fail(handle_.LastError().empty() ? "the package holds no template there" : handle_.LastError());
    }
    // The instance is stored before setup runs, so Object, Child and Require already work inside
    // the callback.
    try {
        object_ = &asset->GetTemplate().Instantiate(parent);
        setup(*this);
    } catch (const std::exception& error) {
        Fail(error.what());
    }
}

engine::GameObject& PackageWindow::Object() const {
    engine::GameObject* object = object_.Get();
    if (object == nullptr) throw std::logic_error(owner_ + ": the window " + location_ + " is closed");
    return *object;
}

void PackageWindow::Close() {
    if (engine::GameObject* object = object_.Get()) {
        // The engine may already be gone when a destructor gets here; then only the handle is
        // released.
        if (engine::Engine* engine = engine::Engine::TryCurrent()) engine->Destroy(*object);
    }
    object_.Reset();
    if (handle_.IsValid()) handle_.Release();
}

// A constructor that throws gets no destructor call, so the cleanup that Close would do has to
// happen here.
void PackageWindow::Fail(const std::string& why) {
    // Nothing of a window that failed to open may show, not even until the end of the frame.
    if (engine::GameObject* object = object_.Get()) engine::Engine::Current().DestroyImmediate(*object);
    object_.Reset();
    if (handle_.IsValid()) handle_.Release();
    const std::string message = owner_ + " cannot open " + location_ + ": " + why;
    BLog::Error(message);
    throw engine::ui::TemplateError(message);
}

}  // namespace bingo
