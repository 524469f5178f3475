#pragma once
// A holder declares the state it exposes in one table beside it: each field's name, its
// range or allowed values and the lifecycle events that reset it. The dump, script reads
// and writes and every reset come from these declarations, so a field is named once.
//
//   engine::StateTable t("store");
//   t.Int("bonusCustomer", ShopCenterScript::bonusCustomer, 0, INT_MAX).ResetOn(MissionBegin, 0);
//   auto shop = t.Instances<ShopCenterScript>(&ShopCenterScript::Current, "no store controller");
//   shop.Float("countTime", &ShopCenterScript::countTime, 0, 1e6f);
//
// Events are bits the game names (engine::StateEvents); StateRegistry::Raise runs the resets.
#include <array>
#include <climits>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/StateRegistry.h"
#include "engine/StateValue.h"

namespace engine {

// Converts one kind of field to and from the dump, within its declared range, and knows
// how to make a value that differs from a given one (used to prove resets).
template <typename T> struct StateCodec;

template <> struct StateCodec<int> {
    long long low = INT_MIN, high = INT_MAX;
    nlohmann::json Read(int v) const { return v; }
    bool Write(const std::string& sub, const nlohmann::json& j, int& v, std::string& e) const
    {
        if (!sub.empty()) return NoMember(e);
        return StateValue::ReadInt(j, low, high, v, e);
    }
    int Other(int v) const { return v < high ? v + 1 : static_cast<int>(low); }
    static bool NoMember(std::string& e)
    {
        e = "no such field";
        return false;
    }
};

template <> struct StateCodec<bool> {
    nlohmann::json Read(bool v) const { return v; }
    bool Write(const std::string& sub, const nlohmann::json& j, bool& v, std::string& e) const
    {
        if (!sub.empty()) return StateCodec<int>::NoMember(e);
        return StateValue::ReadBool(j, v, e);
    }
    bool Other(bool v) const { return !v; }
};

template <> struct StateCodec<float> {
    float low = -1e30f, high = 1e30f;
    nlohmann::json Read(float v) const { return v; }
    bool Write(const std::string& sub, const nlohmann::json& j, float& v, std::string& e) const
    {
        if (!sub.empty()) return StateCodec<int>::NoMember(e);
        return StateValue::ReadFloat(j, low, high, v, e);
    }
    float Other(float v) const { return v < high - 1 ? v + 1 : low; }
};

template <> struct StateCodec<std::string> {
    std::vector<std::string> allowed; // empty: any text
    nlohmann::json Read(const std::string& v) const { return v; }
    bool Write(const std::string& sub, const nlohmann::json& j, std::string& v, std::string& e) const
    {
        if (!sub.empty()) return StateCodec<int>::NoMember(e);
        if (!j.is_string()) {
            e = "expected a text";
            return false;
        }
        const std::string text = j.get<std::string>();
        if (!allowed.empty()) {
            bool known = false;
            for (const std::string& a : allowed) known = known || a == text;
            if (!known) {
                e = "expected one of:";
                for (const std::string& a : allowed) e += " \"" + a + "\"";
                return false;
            }
        }
        v = text;
        return true;
    }
    std::string Other(const std::string& v) const
    {
        for (const std::string& a : allowed)
            if (a != v) return a;
        return v + "*";
    }
};

// Fixed arrays and growable lists of a scalar kind: written whole or one entry by index.
template <typename Element, typename Container> struct SequenceCodec {
    StateCodec<Element> element;
    nlohmann::json Read(const Container& c) const
    {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& v : c) out.push_back(element.Read(v));
        return out;
    }
    bool Write(const std::string& sub, const nlohmann::json& j, Container& c, std::string& e) const
    {
        if (sub.empty()) {
            if (!j.is_array() || (FixedSize() && j.size() != c.size())) {
                e = FixedSize() ? "expected an array of " + std::to_string(c.size()) + " values" : "expected an array";
                return false;
            }
            Container read = c;
            Resize(read, j.size());
            for (std::size_t i = 0; i < j.size(); ++i) {
                Element v{};
                if (!element.Write("", j[i], v, e)) return false;
                read[i] = v;
            }
            c = std::move(read);
            return true;
        }
        int index = 0;
        std::string rest;
        if (!StateValue::SplitIndex(sub, static_cast<int>(c.size()), index, rest, e)) return false;
        Element v = c[static_cast<std::size_t>(index)];
        if (!element.Write(rest, j, v, e)) return false;
        c[static_cast<std::size_t>(index)] = v;
        return true;
    }
    Container Other(const Container& c) const
    {
        Container out = c;
        if (out.empty()) Resize(out, 1);
        out[0] = element.Other(out[0]);
        return out;
    }
    static constexpr bool FixedSize() { return !requires(Container x) { x.resize(0); }; }
    static void Resize(Container& c, std::size_t n)
    {
        if constexpr (!FixedSize()) c.resize(n);
    }
};

template <typename T, std::size_t N> struct StateCodec<std::array<T, N>> : SequenceCodec<T, std::array<T, N>> {};
template <typename T> struct StateCodec<std::vector<T>> : SequenceCodec<T, std::vector<T>> {};

// The handle a declaration returns, to add what the field does beyond being read and written.
template <typename T> class StateFieldDecl {
public:
    StateFieldDecl(std::string path, T* field, StateCodec<T> codec) : path_(std::move(path)), field_(field)
    {
        shared_ = std::make_shared<Shared>();
        shared_->codec = std::move(codec);
        Register();
    }
    // The field goes back to value whenever one of the events is raised.
    StateFieldDecl& ResetOn(StateEvents events, T value)
    {
        T* field = field_;
        auto declared = std::make_shared<T>(std::move(value));
        auto shared = shared_;
        StateRegistry::SetLifecycle(path_, StateRegistry::Lifecycle{
            events,
            [field, declared] { *field = *declared; },
            [field, shared] { *field = shared->codec.Other(*field); },
            [field, declared] { return *field == *declared; }});
        return *this;
    }
    // Runs after every accepted script write (redraw, store in the settings, ...).
    StateFieldDecl& OnWrite(std::function<void()> afterWrite)
    {
        shared_->afterWrite = std::move(afterWrite);
        return *this;
    }
    // A further rule on written values (one that depends on other state).
    StateFieldDecl& Accept(std::function<bool(const T&, std::string&)> check)
    {
        shared_->check = std::move(check);
        return *this;
    }
    // Shown in the dump, refused by `set`.
    StateFieldDecl& ReadOnly()
    {
        shared_->readOnly = true;
        return *this;
    }

private:
    struct Shared {
        StateCodec<T> codec;
        std::function<void()> afterWrite;
        std::function<bool(const T&, std::string&)> check;
        bool readOnly = false;
    };

    void Register()
    {
        T* field = field_;
        auto shared = shared_;
        StateRegistry::RegisterSection(
            path_, [field, shared] { return nlohmann::json(shared->codec.Read(*field)); },
            [field, shared](const std::string& sub, const nlohmann::json& v, std::string& e) {
                if (shared->readOnly) {
                    e = "read only";
                    return false;
                }
                T written = *field;
                if (!shared->codec.Write(sub, v, written, e)) return false;
                if (shared->check && !shared->check(written, e)) return false;
                *field = std::move(written);
                if (shared->afterWrite) shared->afterWrite();
                return true;
            });
    }

    std::string path_;
    T* field_;
    std::shared_ptr<Shared> shared_;
};

// Fields of the one live instance of a class, found afresh for every read and write:
// null in the dump while there is none, and a write then fails with the given reason.
template <typename C> class StateInstanceFields {
public:
    StateInstanceFields(std::string prefix, std::function<C*()> find, std::string missing)
        : prefix_(std::move(prefix)), find_(std::move(find)), missing_(std::move(missing))
    {
    }

    template <typename T> void Field(const std::string& name, T C::*member, StateCodec<T> codec = {}, bool writable = true)
    {
        Custom(
            name, [member, codec](C& c) { return nlohmann::json(codec.Read(c.*member)); },
            writable ? Writer([member, codec](C& c, const std::string& sub, const nlohmann::json& v, std::string& e) {
                return codec.Write(sub, v, c.*member, e);
            })
                     : Writer());
    }
    void Int(const std::string& name, int C::*member, long long low, long long high)
    {
        Field<int>(name, member, StateCodec<int>{low, high});
    }
    void Float(const std::string& name, float C::*member, float low, float high)
    {
        Field<float>(name, member, StateCodec<float>{low, high});
    }
    void Bool(const std::string& name, bool C::*member) { Field<bool>(name, member); }
    void String(const std::string& name, std::string C::*member, std::vector<std::string> allowed = {})
    {
        Field<std::string>(name, member, StateCodec<std::string>{std::move(allowed)});
    }

    using Reader = std::function<nlohmann::json(C&)>;
    using Writer = std::function<bool(C&, const std::string& sub, const nlohmann::json&, std::string&)>;
    // Anything the typed forms do not cover: a computed value, a record, a table.
    void Custom(const std::string& name, Reader read, Writer write = {})
    {
        auto find = find_;
        const std::string missing = missing_;
        StateRegistry::SectionWriter writer;
        if (write)
            writer = [find, missing, write](const std::string& sub, const nlohmann::json& v, std::string& e) {
                C* c = find();
                if (!c) {
                    e = missing;
                    return false;
                }
                return write(*c, sub, v, e);
            };
        StateRegistry::RegisterSection(
            prefix_ + name,
            [find, read] {
                C* c = find();
                return c ? read(*c) : nlohmann::json();
            },
            writer);
    }

private:
    std::string prefix_;
    std::function<C*()> find_;
    std::string missing_;
};

class StateTable {
public:
    // Paths are "section.name"; section may itself be dotted ("factory.storage").
    explicit StateTable(std::string section) : prefix_(std::move(section) + ".") {}

    StateFieldDecl<int> Int(const std::string& name, int& field, long long low = INT_MIN, long long high = INT_MAX)
    {
        return {prefix_ + name, &field, StateCodec<int>{low, high}};
    }
    StateFieldDecl<bool> Bool(const std::string& name, bool& field) { return {prefix_ + name, &field, {}}; }
    StateFieldDecl<float> Float(const std::string& name, float& field, float low, float high)
    {
        return {prefix_ + name, &field, StateCodec<float>{low, high}};
    }
    StateFieldDecl<std::string> String(const std::string& name, std::string& field, std::vector<std::string> allowed = {})
    {
        return {prefix_ + name, &field, StateCodec<std::string>{std::move(allowed)}};
    }
    template <typename T, std::size_t N>
    StateFieldDecl<std::array<T, N>> Array(const std::string& name, std::array<T, N>& field, StateCodec<T> element = {})
    {
        StateCodec<std::array<T, N>> codec;
        codec.element = std::move(element);
        return {prefix_ + name, &field, std::move(codec)};
    }
    template <typename T>
    StateFieldDecl<std::vector<T>> List(const std::string& name, std::vector<T>& field, StateCodec<T> element = {})
    {
        StateCodec<std::vector<T>> codec;
        codec.element = std::move(element);
        return {prefix_ + name, &field, std::move(codec)};
    }
    // A value computed on reading; never written.
    void Computed(const std::string& name, StateRegistry::Reader read)
    {
        StateRegistry::RegisterField(prefix_ + name, std::move(read));
    }
    // A field or section with its own reader and writer (records, queues, side effects).
    void Custom(const std::string& name, StateRegistry::Reader read, StateRegistry::SectionWriter write = {})
    {
        StateRegistry::RegisterSection(prefix_ + name, std::move(read), std::move(write));
    }
    template <typename C> StateInstanceFields<C> Instances(std::function<C*()> find, std::string missing)
    {
        return StateInstanceFields<C>(prefix_, std::move(find), std::move(missing));
    }

private:
    std::string prefix_;
};

} // namespace engine
