// A module for the runtime's tests: a static class, a class with instances, and methods that fail.
#include <memory>
#include <stdexcept>

#include "platform/hotupdate/ArgumentReader.h"
#include "platform/hotupdate/ModuleContract.h"

#ifndef BINGO_TEST_CONTRACT
// A build can define another number, and the runtime must then refuse the library.
#define BINGO_TEST_CONTRACT hotupdate::kContractVersion
#endif

namespace {

struct Counter {
    std::int32_t value = 0;
};

std::any Add(std::any*, hotupdate::Arguments& args) {
    const hotupdate::ArgumentReader reader(args, "Sample.Math.Add");
    // At reports a missing or mistyped argument by throwing. The sum is an int32_t, the type
    // callers must cast the result to.
    return reader.At<std::int32_t>(0) + reader.At<std::int32_t>(1);
}

std::any Next(std::any* self, hotupdate::Arguments&) {
    // The cast must name exactly what the factory stores, a shared_ptr to Counter. It yields a
    // reference, so the caller's object is the one that counts.
    auto& counter = *std::any_cast<std::shared_ptr<Counter>&>(*self);
    return ++counter.value;
}

// The flag beside each method is true for a static one. Math's factory is empty, which makes it a
// type without instances, and Twice is listed two times so that a call to it is ambiguous.
hotupdate::ModuleTable MakeTable() {
    hotupdate::TypeInfo math{
        "Sample.Math",
        {},
        {{"Add", true, Add},
         {"Fail", true,
          [](std::any*, hotupdate::Arguments&) -> std::any {
              throw std::runtime_error("boom from the module");
          }},
         {"FailOddly", true, [](std::any*, hotupdate::Arguments&) -> std::any { throw 42; }},
         {"Twice", true, Add},
         {"Twice", true, Add}}};
    hotupdate::TypeInfo counter{
        "Sample.Counter", [] { return std::any(std::make_shared<Counter>()); }, {{"Next", false, Next}}};
    hotupdate::ModuleTable table{"Sample", "2.1", {math, counter}};
#ifdef BINGO_TEST_TYPE_TWICE
    // Repeats a whole type, for the build that must be refused.
    table.types.push_back(math);
#endif
    return table;
}

}  // namespace

#ifndef BINGO_TEST_NO_ENTRY
BINGO_MODULE_ENTRY(table) {
    // The caller receives a pointer to the table, so it has to outlive this call.
    static const hotupdate::ModuleTable module = MakeTable();
    *table = &module;
    return BINGO_TEST_CONTRACT;
}
#else
// Exported, but under another name than the entry point.
extern "C" __attribute__((visibility("default"))) int sample_module_without_entry_point() {
    return static_cast<int>(MakeTable().types.size());
}
#endif
