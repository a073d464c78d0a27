/*
 * Tests loading native modules from bytes and calling into them. LoadSample reads a built library
 * from a path that the build supplies as a macro, wraps the bytes in a ModuleImage and loads it.
 * Bad inputs are either the same bytes, cut or changed by Patched, or variant libraries, and
 * LoadError turns their refusal into text that a table can check. Loading equal bytes again yields
 * the same module, so the tests can share the sample.
 */
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include <elf.h>
#include <gtest/gtest.h>

#include "platform/hotupdate/HotUpdateError.h"
#include "platform/hotupdate/ModuleLoader.h"

namespace hotupdate {
namespace {

// A path that cannot be opened yields empty bytes rather than an error here; it shows up later as
// "not a shared library".
pkg::Bytes ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return pkg::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::shared_ptr<ModuleImage> Image(pkg::Bytes bytes) { return ModuleImage::FromAssetBytes(std::move(bytes)); }

std::shared_ptr<const Module> LoadSample() {
    return ModuleLoader::Load(*Image(ReadFile(BINGO_SAMPLE_MODULE)));
}

// The sample with one field of its ELF header replaced.
template <class Field>
pkg::Bytes Patched(pkg::Bytes bytes, std::size_t offset, Field value) {
    // memcpy is used because the offset need not be aligned for Field. It writes sizeof(Field)
    // bytes, so the value must have the exact type of the header field, and the buffer must reach
    // past the field's end.
    std::memcpy(bytes.data() + offset, &value, sizeof value);
    return bytes;
}

// Only ModuleLoadError becomes text; an exception of another type escapes and fails the test. The
// word "loaded" matches none of the expected fragments, so an unexpected success fails too.
std::string LoadError(const pkg::Bytes& bytes) {
    try {
        ModuleLoader::Load(*Image(bytes));
    } catch (const ModuleLoadError& error) {
        return error.what();
    }
    return "loaded";
}

TEST(ModuleLoaderTest, LoadsAModuleFromItsBytesAndCallsItsTypes) {
    const auto module = LoadSample();
    EXPECT_EQ(module->Name(), "Sample");
    EXPECT_EQ(module->FullName(), "Sample, Version=2.1");
    // The argument types must be exactly int32_t, as the reader in the module checks them, and the
    // any_cast of the result is just as strict.
    Arguments args{std::int32_t{2}, std::int32_t{3}};
    EXPECT_EQ(std::any_cast<std::int32_t>(module->Invoke("Sample.Math", nullptr, "Add", args)), 5);

    // The instance lives in this std::any. Invoke gets its address, so the count carries over from
    // one call to the next: 1, then 2.
    std::any counter = module->CreateInstance("Sample.Counter");
    Arguments none;
    EXPECT_EQ(std::any_cast<std::int32_t>(module->Invoke("Sample.Counter", &counter, "Next", none)), 1);
    EXPECT_EQ(std::any_cast<std::int32_t>(module->Invoke("Sample.Counter", &counter, "Next", none)), 2);
}

TEST(ModuleLoaderTest, TheSameBytesLoadOnceAndTheModuleIsFoundByName) {
    const auto first = LoadSample();
    // This compares shared pointers: the second load must return the very same module object, not
    // an equal one.
    EXPECT_EQ(LoadSample(), first);
    EXPECT_EQ(ModuleLoader::FindLoaded("Sample"), first);
    EXPECT_EQ(ModuleLoader::FindLoaded("Game"), nullptr);
    // A SHA-256 digest has 32 bytes, which makes 64 hexadecimal digits.
    EXPECT_EQ(first->Sha256().size(), 64U);
}

TEST(ModuleLoaderTest, RefusesWhatIsNoModuleOfThisContract) {
    const pkg::Bytes sample = ReadFile(BINGO_SAMPLE_MODULE);
    // The "cut short" case copies the first 4096 bytes, so a smaller sample would make its
    // iterators run past the end.
    ASSERT_GT(sample.size(), 4096U);
    // Each case passes the checks before the one it names. Cutting to the bare ELF header leaves
    // the program headers outside, while 4096 bytes keep them and fail on length. The section
    // header offset is set to the largest possible value, so a bounds check that adds a size to it
    // would wrap round and accept it. The last three are whole libraries, refused for what their
    // entry point returns or for lacking one.
    const struct {
        const char* what;
        pkg::Bytes bytes;
        const char* error;
    } cases[] = {
        {"no bytes", {}, "not a shared library"},
        {"text", pkg::Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not a shared library"},
        {"cut short", pkg::Bytes(sample.begin(), sample.begin() + 4096), "the library is cut short"},
        {"header only", pkg::Bytes(sample.begin(), sample.begin() + sizeof(Elf64_Ehdr)),
         "program headers lie outside"},
        {"other machine", Patched(sample, offsetof(Elf64_Ehdr, e_machine), Elf64_Half{EM_RISCV}),
         "another machine"},
        {"executable", Patched(sample, offsetof(Elf64_Ehdr, e_type), Elf64_Half{ET_EXEC}),
         "not a shared library"},
        {"section headers", Patched(sample, offsetof(Elf64_Ehdr, e_shoff), ~Elf64_Off{0}),
         "section headers lie outside"},
        {"other contract", ReadFile(BINGO_SAMPLE_MODULE_OTHER_CONTRACT),
         "built for contract version 999, this runtime speaks version 1"},
        {"no entry point", ReadFile(BINGO_SAMPLE_MODULE_WITHOUT_ENTRY), "no entry point bingo_module_entry"},
        {"type listed twice", ReadFile(BINGO_SAMPLE_MODULE_TWICE_NAMED_TYPE),
         "type Sample.Math is listed twice"},
    };
    for (const auto& c : cases) {
        const std::string error = LoadError(c.bytes);
        // Load errors are matched by fragment, since the full message may say more; the label and
        // the whole message are printed on failure.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

// Each load opens a new in-memory file, which may get the number of an earlier one: the library
// loaded from that earlier file must never be handed back for other bytes.
TEST(ModuleLoaderTest, EachModuleAfterAnotherIsJudgedByItsOwnBytes) {
    // The good module comes first on purpose: if its library were handed back for later bytes,
    // LoadError would return "loaded" instead of the expected refusal.
    ASSERT_EQ(LoadSample()->Name(), "Sample");
    EXPECT_NE(LoadError(ReadFile(BINGO_SAMPLE_MODULE_OTHER_CONTRACT)).find("contract version 999"),
              std::string::npos);
    EXPECT_NE(LoadError(ReadFile(BINGO_SAMPLE_MODULE_WITHOUT_ENTRY)).find("no entry point"),
              std::string::npos);
    EXPECT_NE(LoadError(ReadFile(BINGO_SAMPLE_MODULE_TWICE_NAMED_TYPE)).find("listed twice"),
              std::string::npos);
    // The refused modules must not have displaced the one registered under this name.
    EXPECT_EQ(ModuleLoader::FindLoaded("Sample"), LoadSample());
}

TEST(ModuleLoaderTest, ACallThatFailsIsAnErrorOfThatCallOnly) {
    const auto module = LoadSample();
    Arguments none;
    Arguments wrongType{std::string("2"), std::int32_t{3}};
    std::any counter = module->CreateInstance("Sample.Counter");
    // Here the whole message is compared. Add with no arguments reports "at least 1" because it
    // fails on reading its first argument, before it asks for the second. Fail's own text passes
    // through unchanged, whereas FailOddly throws an int, which carries no message, so the runtime
    // has to word one.
    const struct {
        const char* type;
        std::any* self;
        const char* method;
        Arguments* args;
        const char* error;
    } cases[] = {
        {"Sample.Missing", nullptr, "Add", &none, "module Sample has no type Sample.Missing"},
        {"Sample.Math", nullptr, "Subtract", &none, "Sample.Math.Subtract not found"},
        {"Sample.Math", nullptr, "Twice", &none, "Sample.Math.Twice is ambiguous"},
        {"Sample.Counter", nullptr, "Next", &none,
         "Sample.Counter.Next is an instance method and needs an object"},
        {"Sample.Math", nullptr, "Add", &none, "Sample.Math.Add takes at least 1 arguments, got 0"},
        {"Sample.Math", nullptr, "Add", &wrongType, "Sample.Math.Add: argument 1 has the wrong type"},
        {"Sample.Math", nullptr, "Fail", &none, "boom from the module"},
        {"Sample.Math", nullptr, "FailOddly", &none,
         "Sample.Math.FailOddly threw an error of an unknown type"},
    };
    for (const auto& c : cases) {
        try {
            module->Invoke(c.type, c.self, c.method, *c.args);
            // Reached only if Invoke returned normally.
            ADD_FAILURE() << c.type << "." << c.method << " did not fail";
        } catch (const std::exception& error) {
            EXPECT_EQ(std::string(error.what()), c.error);
        }
    }
    EXPECT_THROW(module->CreateInstance("Sample.Math"), MissingMemberError);  // a static class
    EXPECT_THROW(module->CreateInstance("Sample.Missing"), MissingMemberError);
    // The module still answers after its failures.
    EXPECT_EQ(std::any_cast<std::int32_t>(module->Invoke("Sample.Counter", &counter, "Next", none)), 1);
}

}  // namespace
}  // namespace hotupdate
