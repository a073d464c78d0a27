#include "platform/hotupdate/ModuleLoader.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/engine/FileDescriptor.h"
#include "platform/engine/MainThread.h"
#include "platform/hotupdate/ElfImage.h"
#include "platform/hotupdate/HotUpdateError.h"
#include "platform/packages/Integrity.h"

namespace hotupdate {

namespace {

// The libraries loaded so far, by the SHA-256 of their bytes, in load order. They are never
// unloaded, so neither is this record of them.
//
// The dynamic linker knows a library by the path it was opened from ("/proc/self/fd/N") and hands
// back the library already loaded under a path asked again. So the in-memory file of every library
// that stays loaded stays open too: no later file can get its number and be taken for it.
struct Loaded {
    std::map<std::string, std::shared_ptr<const Module>> byDigest;
    std::vector<std::shared_ptr<const Module>> inOrder;
    std::vector<std::unique_ptr<engine::FileDescriptor>> filesInUse;
};

Loaded& Registry() {
    static Loaded loaded;
    return loaded;
}

[[noreturn]] void Refuse(const std::string& why) { throw ModuleLoadError("cannot load module: " + why); }

std::string SystemError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// A library opened from an in-memory copy of its bytes; closed unless the load succeeds.
class LibraryGuard {
public:
    explicit LibraryGuard(const pkg::Bytes& bytes)
        : file_(std::make_unique<engine::FileDescriptor>(::memfd_create("module", MFD_CLOEXEC))) {
        if (file_->Get() < 0) Refuse(SystemError("memfd_create"));
        if (!file_->WriteAll(bytes)) Refuse(SystemError("writing the in-memory file"));
        path_ = "/proc/self/fd/" + std::to_string(file_->Get());
        library_ = ::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library_ == nullptr) {
            const char* error = ::dlerror();
            Refuse(std::string("the dynamic linker refused it: ") +
                   (error != nullptr ? error : "unknown error"));
        }
    }
    ~LibraryGuard() {
        if (library_ == nullptr) return;
        ::dlclose(library_);
        // A library with unique symbols is never unloaded: its path stays taken.
        if (void* still = ::dlopen(path_.c_str(), RTLD_LAZY | RTLD_NOLOAD)) {
            ::dlclose(still);
            Registry().filesInUse.push_back(std::move(file_));
        }
    }
    LibraryGuard(const LibraryGuard&) = delete;
    LibraryGuard& operator=(const LibraryGuard&) = delete;
    void* Get() const { return library_; }
    // From here on the library stays loaded for the life of the process.
    void Keep() {
        library_ = nullptr;
        Registry().filesInUse.push_back(std::move(file_));
    }

private:
    std::unique_ptr<engine::FileDescriptor> file_;
    std::string path_;
    void* library_ = nullptr;
};

void CheckTable(const ModuleTable& table) {
    if (table.name.empty()) Refuse("its table has no module name");
    std::set<std::string_view> typeNames;
    for (const TypeInfo& type : table.types) {
        if (type.fullName.empty()) Refuse("a type of " + table.name + " has no name");
        if (!typeNames.insert(type.fullName).second) Refuse("type " + type.fullName + " is listed twice");
        for (const MethodInfo& method : type.methods) {
            if (method.name.empty() || !method.body)
                Refuse("a method of " + type.fullName + " has no name or body");
        }
    }
}

}  // namespace

std::shared_ptr<const Module> ModuleLoader::Load(const ModuleImage& image) {
    BINGO_MAIN_THREAD_ONLY("ModuleLoader");
    const pkg::Bytes& bytes = image.GetBytes();
    std::string digest = pkg::Integrity::Sha256Hex(bytes);
    Loaded& registry = Registry();
    if (const auto found = registry.byDigest.find(digest); found != registry.byDigest.end())
        return found->second;

    if (const auto why = ElfImage::Check(bytes)) Refuse(*why);
    LibraryGuard library(bytes);
    auto entry = reinterpret_cast<EntryPoint>(::dlsym(library.Get(), kEntryPointName));
    if (entry == nullptr) Refuse(std::string("it has no entry point ") + kEntryPointName);
    const ModuleTable* table = nullptr;
    const std::int32_t version = entry(&table);
    if (version != kContractVersion) {
        Refuse("it was built for contract version " + std::to_string(version) +
               ", this runtime speaks version " + std::to_string(kContractVersion));
    }
    if (table == nullptr) Refuse("its entry point gave no table");
    CheckTable(*table);

    library.Keep();
    auto module = std::make_shared<const Module>(*table, digest);
    registry.byDigest.emplace(std::move(digest), module);
    registry.inOrder.push_back(module);
    return module;
}

std::shared_ptr<const Module> ModuleLoader::FindLoaded(std::string_view name) {
    BINGO_MAIN_THREAD_ONLY("ModuleLoader");
    const auto& inOrder = Registry().inOrder;
    for (auto it = inOrder.rbegin(); it != inOrder.rend(); ++it) {
        if ((*it)->Name() == name) return *it;
    }
    return nullptr;
}

}  // namespace hotupdate
