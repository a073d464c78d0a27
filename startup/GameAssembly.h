/*
 * Puts a loaded hot-update module behind the shell's assembly interface by forwarding each call,
 * and shares ownership so that the module lives at least as long as the wrapper.
 */
#pragma once

#include <memory>

#include "hub/IGameAssembly.h"
#include "platform/hotupdate/Module.h"

namespace bingo {

// The shell's view of a module that the hot-update runtime loaded.
class GameAssembly final : public IGameAssembly {
public:
    // The module must not be null, since the methods dereference it unchecked.
    explicit GameAssembly(std::shared_ptr<const hotupdate::Module> module) : module_(std::move(module)) {}

    std::string FullName() const override { return module_->FullName(); }
    std::any CreateInstance(std::string_view typeName) override { return module_->CreateInstance(typeName); }
    std::any Invoke(std::string_view typeName, std::any* instance, std::string_view method,
                    std::vector<std::any>& args) override {
        return module_->Invoke(typeName, instance, method, args);
    }

    const hotupdate::Module& Module() const { return *module_; }

private:
    std::shared_ptr<const hotupdate::Module> module_;
};

}  // namespace bingo
