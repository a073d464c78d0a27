/*
 * Replaces a repeated message field with elements built from plain entries, through protobuf
 * reflection, for element types that hold a scalar field called "value". FindField locates the
 * list by its JSON name and Replace fills it. Replace builds the elements on the side first, with
 * SetValue converting each entry by the field's type and refusing what would not fit. The message
 * is touched only after all entries are converted, so a refused entry leaves it as it was.
 */
#include "sdk/RepeatedListInjection.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

namespace bingo {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// An entry as a whole number, when it is one.
std::optional<std::int64_t> Signed(const RepeatedListInjection::Entry& entry) {
    if (const auto* v = std::get_if<std::int64_t>(&entry)) return *v;
    if (const auto* v = std::get_if<std::uint64_t>(&entry)) {
        // Values above the int64 maximum yield nothing instead of wrapping to a negative number.
        if (*v <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return static_cast<std::int64_t>(*v);
    }
    // Doubles are refused even when whole: 3.0 yields nothing.
    return std::nullopt;
}

// The counterpart of Signed: a negative entry yields nothing, so -1 cannot become
// 18446744073709551615.
std::optional<std::uint64_t> Unsigned(const RepeatedListInjection::Entry& entry) {
    if (const auto* v = std::get_if<std::uint64_t>(&entry)) return *v;
    if (const auto* v = std::get_if<std::int64_t>(&entry)) {
        if (*v >= 0) return static_cast<std::uint64_t>(*v);
    }
    return std::nullopt;
}

// Accepts whole numbers too; those beyond 2^53 may be rounded to a nearby double.
std::optional<double> Real(const RepeatedListInjection::Entry& entry) {
    if (const auto* v = std::get_if<double>(&entry)) return *v;
    if (const auto* v = std::get_if<std::int64_t>(&entry)) return static_cast<double>(*v);
    if (const auto* v = std::get_if<std::uint64_t>(&entry)) return static_cast<double>(*v);
    return std::nullopt;
}

// Guards the narrowing casts: 2147483648 does not fit std::int32_t, whose maximum is 2147483647.
template <class T>
bool Fits(std::int64_t value) {
    return value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
}

// Sets `element`'s "value" to `entry`; false when it does not fit.
bool SetValue(Message& element, const FieldDescriptor& value, const RepeatedListInjection::Entry& entry) {
    const Reflection& reflection = *element.GetReflection();
    switch (value.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32: {
            const auto v = Signed(entry);
            if (!v || !Fits<std::int32_t>(*v)) return false;
            reflection.SetInt32(&element, &value, static_cast<std::int32_t>(*v));
            return true;
        }
        case FieldDescriptor::CPPTYPE_INT64: {
            const auto v = Signed(entry);
            if (!v) return false;
            reflection.SetInt64(&element, &value, *v);
            return true;
        }
        case FieldDescriptor::CPPTYPE_UINT32: {
            const auto v = Unsigned(entry);
            if (!v || *v > std::numeric_limits<std::uint32_t>::max()) return false;
            reflection.SetUInt32(&element, &value, static_cast<std::uint32_t>(*v));
            return true;
        }
        case FieldDescriptor::CPPTYPE_UINT64: {
            const auto v = Unsigned(entry);
            if (!v) return false;
            reflection.SetUInt64(&element, &value, *v);
            return true;
        }
        case FieldDescriptor::CPPTYPE_DOUBLE: {
            const auto v = Real(entry);
            if (!v) return false;
            reflection.SetDouble(&element, &value, *v);
            return true;
        }
        case FieldDescriptor::CPPTYPE_FLOAT: {
            const auto v = Real(entry);
            // Finite values beyond the float range are refused, 1e39 for instance, while infinity
            // and NaN pass. Lost precision is no reason to refuse.
            if (!v || (std::isfinite(*v) && std::fabs(*v) > std::numeric_limits<float>::max())) return false;
            reflection.SetFloat(&element, &value, static_cast<float>(*v));
            return true;
        }
        case FieldDescriptor::CPPTYPE_BOOL: {
            // Only a real bool is taken; the numbers 0 and 1 are refused.
            const auto* v = std::get_if<bool>(&entry);
            if (v == nullptr) return false;
            reflection.SetBool(&element, &value, *v);
            return true;
        }
        case FieldDescriptor::CPPTYPE_STRING: {
            const auto* v = std::get_if<std::string>(&entry);
            if (v == nullptr) return false;
            reflection.SetString(&element, &value, *v);
            return true;
        }
        case FieldDescriptor::CPPTYPE_ENUM: {
            const auto v = Signed(entry);
            // An enum entry may be a number or a value name. A number must belong to a declared
            // value, so an unknown one is refused even for an open enum.
            const auto* number = v && Fits<std::int32_t>(*v)
                                     ? value.enum_type()->FindValueByNumber(static_cast<int>(*v))
                                     : nullptr;
            const auto* name = std::get_if<std::string>(&entry);
            const auto* named = name != nullptr ? value.enum_type()->FindValueByName(*name) : nullptr;
            const auto* chosen = number != nullptr ? number : named;
            if (chosen == nullptr) return false;
            reflection.SetEnum(&element, &value, chosen);
            return true;
        }
        case FieldDescriptor::CPPTYPE_MESSAGE:
            return false;
    }
    return false;
}

}  // namespace

// Compares the JSON name, so a field item_list without a json_name of its own is found as
// "itemList". Map fields are left out explicitly, since reflection shows them as repeated messages
// as well. Gives nullptr when nothing matches.
const FieldDescriptor* RepeatedListInjection::FindField(const Message& message, std::string_view name) {
    const auto* descriptor = message.GetDescriptor();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FieldDescriptor* field = descriptor->field(i);
        if (field->json_name() == name && field->is_repeated() &&
            field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && !field->is_map()) {
            return field;
        }
    }
    return nullptr;
}

// `field` must be a repeated message field of `message`, as FindField returns it. An empty
// `entries` clears the list. `why` is written only on failure.
bool RepeatedListInjection::Replace(Message& message, const FieldDescriptor& field,
                                    const std::vector<Entry>& entries, std::string& why) {
    // Taken from the message's own factory, so the new elements have the class the message
    // expects.
    const Message* prototype =
        message.GetReflection()->GetMessageFactory()->GetPrototype(field.message_type());
    const FieldDescriptor* value = field.message_type()->FindFieldByName("value");
    if (prototype == nullptr || value == nullptr || value->is_repeated() ||
        value->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
        why = field.message_type()->full_name() + " has no single scalar field \"value\"";
        return false;
    }
    std::vector<std::unique_ptr<Message>> elements;
    elements.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::unique_ptr<Message> element(prototype->New());
        if (!SetValue(*element, *value, entries[i])) {
            why = "entry " + std::to_string(i) + " does not fit " + field.message_type()->full_name() +
                  ".value";
            // The elements built so far are freed by their unique_ptrs.
            return false;
        }
        elements.push_back(std::move(element));
    }
    const Reflection& reflection = *message.GetReflection();
    reflection.ClearField(&message, &field);
    // release() hands each element to the message, which owns it from then on.
    for (auto& element : elements) reflection.AddAllocatedMessage(&message, &field, element.release());
    return true;
}

}  // namespace bingo
