#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "ui/view/ComponentBinder.h"

namespace bingo {

// A view over a hierarchy of scene objects, with members bound to objects of that hierarchy. Views
// are made in two steps by `Create`: the constructor stores the root (or the template location),
// then the template is loaded when needed and `Init` binds the members, so a subclass's `Init` runs.
class ViewBase : public std::enable_shared_from_this<ViewBase> {
public:
    explicit ViewBase(engine::GameObject& transform) : transform_(&transform) {}
    // A view whose template lies in the resource package "ResPkg" at `resPath`.
    explicit ViewBase(std::string resPath) : resPath_(std::move(resPath)) {}
    virtual ~ViewBase() = default;
    ViewBase(const ViewBase&) = delete;
    ViewBase& operator=(const ViewBase&) = delete;

    // Constructs a `T`, loads its template when it was given a location, and runs its `Init`.
    template <class T, class... Args>
    static std::shared_ptr<T> Create(Args&&... args) {
        auto view = std::make_shared<T>(std::forward<Args>(args)...);
        if (view->Transform() == nullptr && !view->TemplateLocation().empty()) view->LoadTransform();
        view->Init();
        return view;
    }

    // The root of the view's hierarchy; null once it is destroyed.
    engine::GameObject* Transform() const { return transform_.Get(); }
    void SetTransform(engine::GameObject* transform) { transform_ = transform; }
    const std::string& TemplateLocation() const { return resPath_; }

    static constexpr const char* kPackage = "ResPkg";

    // Loads the template from "ResPkg" and instantiates it at the top of the scene; a failure is
    // logged and leaves the view without objects.
    virtual void LoadTransform();
    // Binds the declared members; subclasses call it first and then attach their handlers.
    virtual void Init();
    // Nothing: the objects stay, and the owner destroys or hides them.
    virtual void Dispose() {}

    // The view's declared members, its base classes' first.
    virtual std::vector<ComponentBinder::Binding> Bindings() const { return {}; }

private:
    engine::Weak<engine::GameObject> transform_;
    std::string resPath_;
};

}  // namespace bingo
