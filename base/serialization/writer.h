#pragma once

#include "base/serialization/packed_types.h"
#include "base/serialization/packer_registry.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Kovalt::inline Serialization {

// Writes one block of a text: the opening when it is created and the closing when it is destroyed.
// The writers of one text append to the same buffer, so they must nest strictly.
class Writer {
public:
    // A character, a number or a text as stored files spell it. A null has no text.
    struct Text {
        Text(std::nullptr_t) {}
        Text(const char* value);
        Text(std::string_view value) : text(value) {}
        Text(std::string value) : text(std::move(value)) {}
        Text(char value) : text(std::string(1, value)) {}
        Text(int value);
        Text(std::int64_t value);
        Text(float value);

        std::optional<std::string> text;
    };

    // `currentTabulation` is the depth of the enclosing block. The root has no braces.
    static constexpr int root = -1;
    Writer(std::string& builder, int currentTabulation);
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    ~Writer();

    // Writes one entry. An empty optional or pointer leaves the key without a value, and a value
    // that no packer accepts leaves nothing. Failures go to Log, but an object of an unregistered
    // class raises.
    template <class T>
    void Write(std::string_view key, const T& value);
    // For views such as a filter, which change while they are walked.
    template <class View, class T = std::remove_reference_t<View>>
        requires(PackingDetail::Container<T> && !PackingDetail::Container<const T>)
    void Write(std::string_view key, View&& view) {
        WriteContainer(key, view);
    }
    void Write(std::string_view key, std::string_view value);
    void Write(std::string_view key, const std::string& value);
    void Write(std::string_view key, const char* value);
    void Write(std::string_view key, std::nullptr_t);
    void Write(std::string_view key, std::nullopt_t) { Write(key, nullptr); }

    // Writes an entry without a key, as the items of a list are.
    template <class T>
    void WriteItem(const T& value);
    void WriteItem(std::nullptr_t);

    // For packers: a quoted text, several texts run together in one pair of quotes, a raw text.
    void AddScreened(const Text& value);
    void AddScreenedFew(std::initializer_list<Text> values);
    void Add(const Text& value);
    // Opens a nested block at the end of the text.
    Writer Subwriter() { return {*builder, tabulationSize}; }

    // The whole text so far, with what other writers added.
    const std::string& ToString() const { return *builder; }

    int TabulationSize() const { return tabulationSize; }
    void SetTabulationSize(int size);
    // Has no effect on the text, and can only be set while the buffer is empty.
    bool Tabulation() const { return tabulation; }
    void SetTabulation(bool value);

private:
    template <class T>
    void WriteContainer(std::string_view key, T& container);

    void WriteValue(std::string_view key, ValueRef value);
    void WriteEnum(std::string_view key, std::int64_t number);
    void BeginEntry();

    std::string* builder;
    bool comma = false;
    bool tabulation = false;
    int tabulationSize = 0;
    std::string tabulationValue = " ";
};

template <class T>
void Writer::Write(std::string_view key, const T& value) {
    using namespace PackingDetail;
    if constexpr (Nullable<T>) {
        if (value)
            Write(key, *value);
        else
            Write(key, nullptr);
    } else if constexpr (std::is_enum_v<T>) {
        // A huge unsigned number must not wrap round into the range that is stored.
        const auto number = static_cast<std::int64_t>(value);
        const bool hasWrapped = number < 0 && std::is_unsigned_v<std::underlying_type_t<T>>;
        WriteEnum(key, hasWrapped ? INT64_MAX : number);
    } else if constexpr (Container<T>) {
        // A range with a packer of its own, such as IntRange, is no list.
        if (Serializator::FindPacker(typeid(T)))
            WriteValue(key, ValueRef::To(value));
        else
            WriteContainer(key, value);
    } else {
        WriteValue(key, ValueRef::To<PackedType<T>>(value));
    }
}

template <class T>
void Writer::WriteItem(const T& value) {
    if constexpr (PackingDetail::Nullable<T>)
        if (!value)
            return WriteItem(nullptr);
    Write({}, value);
}

template <class T>
void Writer::WriteContainer(std::string_view key, T& container) {
    const auto write = [](const void* address, Writer& block) {
        for (const auto& item : *static_cast<T*>(const_cast<void*>(address))) {
            if constexpr (!PackingDetail::Dictionary<T>)
                block.WriteItem(item);
            else if constexpr (std::is_convertible_v<decltype(item.first), std::string_view>)
                block.Write(item.first, item.second);
        }
    };
    WriteValue(key, ValueRef::To(PackingDetail::ItemsOf<T>{{&container, write}}));
}

} // namespace Kovalt::inline Serialization
