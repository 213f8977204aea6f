#pragma once
// The keyed payload of a bus request: values of any type by key name, any of them possibly absent.
// Reading a missing key, or a key that holds another type, gives the zero value of the type asked for,
// so a handler always receives something it can use.
#include <any>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/display.h"

class Params {
  public:
    // One stored value. Display objects are kept as their common base, so a screen put in as its own
    // class can be read back as any of its bases.
    class Value {
      public:
        template <class V>
        requires(!std::is_same_v<std::decay_t<V>, Value>) Value(V&& v)
            : m_held(normalise(std::forward<V>(v))) {}
        const std::any& held() const { return m_held; }

      private:
        template <class V> static std::any normalise(V&& v) {
            using D = std::decay_t<V>;
            if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>)
                return std::string(v);
            else if constexpr (IsDisplayPtr<D>::value)
                return std::static_pointer_cast<pf::DisplayObject>(std::forward<V>(v));
            else
                return D(std::forward<V>(v));
        }
        template <class T> struct IsDisplayPtr : std::false_type {};
        template <class U> struct IsDisplayPtr<std::shared_ptr<U>> : std::is_base_of<pf::DisplayObject, U> {};
        std::any m_held;
    };

    Params() = default;
    Params(std::initializer_list<std::pair<const std::string, Value>> values);

    Params& set(const std::string& key, Value value);
    bool has(const std::string& key) const { return m_values.count(key) > 0; }
    void remove(const std::string& key) { m_values.erase(key); }

    // A real number is cut toward zero.
    int getInt(const std::string& key) const;
    double getNumber(const std::string& key) const;
    bool getBool(const std::string& key) const;
    std::string getString(const std::string& key) const;
    // The raw value; empty when the key is missing.
    std::any get(const std::string& key) const;

    template <class T> std::shared_ptr<T> getObject(const std::string& key) const {
        auto it = m_values.find(key);
        if (it == m_values.end()) return nullptr;
        const std::any& v = it->second;
        if (auto* exact = std::any_cast<std::shared_ptr<T>>(&v)) return *exact;
        if constexpr (std::is_base_of_v<pf::DisplayObject, T>) {
            if (auto* shown = std::any_cast<std::shared_ptr<pf::DisplayObject>>(&v))
                return std::dynamic_pointer_cast<T>(*shown);
        }
        return nullptr;
    }

    // The record of a request that came without one.
    static const Params& none();

  private:
    std::map<std::string, std::any> m_values;
};
