#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/field_traits.h"
#include "platform/core/object_remap.h"

namespace engine {

/// Fills the self-description of component type C. C declares
///
///     static void describe(TypeBuilder<HealthBar>& type) {
///         type.field("maxHitPoint", &HealthBar::maxHitPoint)
///             .field("ratioText", &HealthBar::ratioText)
///             .message("TakeDamage", &HealthBar::TakeDamage)
///             .operation("UpdateHealthbar", &HealthBar::UpdateHealthbar);
///     }
///
/// As a member of C, describe may name private members too. Field types are those with a
/// FieldTraits specialisation; operations take nothing, an int32, a float or a string;
/// messages take one float; sequences take nothing and return Sequence.
template <typename C>
class TypeBuilder {
  public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    template <typename T, typename Owner>
    TypeBuilder& field(std::string name, T Owner::*member) {
        static_assert(std::is_base_of_v<Owner, C>, "the field must belong to the component");
        auto refresh = refreshOf<T>(name, member);
        type_.addField(FieldInfo{
            std::move(name), FieldTraits<T>::typeName(),
            [member](Component& component, const DataNode& node, LoadContext& context) {
                return FieldTraits<T>::read(node, static_cast<C&>(component).*member, context);
            },
            [member](const Component& from, Component& to, const ObjectRemap& remap) {
                T& target = static_cast<C&>(to).*member;
                target = static_cast<const C&>(from).*member;
                remapReference(target, remap);
            },
            std::move(refresh)});
        return *this;
    }

    /// A number field that a file must set within [minimum, maximum]; a value outside is
    /// refused at load like a value of the wrong type.
    template <typename T, typename Owner>
    TypeBuilder& field(std::string name, T Owner::*member, T minimum, T maximum) {
        static_assert(std::is_base_of_v<Owner, C>, "the field must belong to the component");
        static_assert(std::is_arithmetic_v<T>, "a range is for number fields");
        std::string expected = std::string(std::is_integral_v<T> ? "a whole number" : "a number") +
                               " from " + describeNumber(widened(minimum)) + " to " +
                               describeNumber(widened(maximum));
        type_.addField(
            FieldInfo{std::move(name),
                      expected,
                      [member, minimum, maximum, expected](
                          Component& component, const DataNode& node, LoadContext& context) {
                          T value{};
                          if (auto read = FieldTraits<T>::read(node, value, context); !read)
                              return read;
                          if (value < minimum || value > maximum)
                              return context.mismatch(node, expected);
                          static_cast<C&>(component).*member = value;
                          return Outcome<void>::success();
                      },
                      [member](const Component& from, Component& to, const ObjectRemap&) {
                          static_cast<C&>(to).*member = static_cast<const C&>(from).*member;
                      },
                      {}});  // a number never takes its value from outside the scene
        return *this;
    }

    /// An enumeration field, written in files by the names given here.
    template <typename E, typename Owner>
    TypeBuilder& enumField(std::string name, E Owner::*member,
                           std::vector<std::pair<std::string, E>> values) {
        static_assert(std::is_enum_v<E> && std::is_base_of_v<Owner, C>);
        std::string expected = "one of";
        for (const auto& [valueName, value] : values)
            expected += " \"" + valueName + "\"";
        type_.addField(
            FieldInfo{std::move(name),
                      expected,
                      [member, values, expected](Component& component, const DataNode& node,
                                                 LoadContext& context) {
                          if (node.isString()) {
                              for (const auto& [valueName, value] : values) {
                                  if (valueName == node.text()) {
                                      static_cast<C&>(component).*member = value;
                                      return Outcome<void>::success();
                                  }
                              }
                          }
                          return context.mismatch(node, expected);
                      },
                      [member](const Component& from, Component& to, const ObjectRemap&) {
                          static_cast<C&>(to).*member = static_cast<const C&>(from).*member;
                      },
                      {}});
        return *this;
    }

    /// Its frame handler runs while the game is paused too (see ComponentType).
    TypeBuilder& runsWhilePaused() {
        type_.setRunsWhilePaused(true);
        return *this;
    }

    template <typename Owner, typename... Args>
    TypeBuilder& operation(std::string name, void (Owner::*function)(Args...)) {
        static_assert(std::is_base_of_v<Owner, C> && sizeof...(Args) <= 1,
                      "operations take no argument or one int32, float or string");
        type_.addOperation(
            OperationInfo{std::move(name), argumentKind<Args...>(),
                          [function](Component& component, const OperationArgument& argument) {
                              invokeOperation(static_cast<C&>(component), function, argument);
                          }});
        return *this;
    }

    template <typename Owner>
    TypeBuilder& message(std::string name, void (Owner::*function)(float)) {
        static_assert(std::is_base_of_v<Owner, C>);
        type_.addMessage(
            MessageInfo{std::move(name), [function](Component& component, float value) {
                            (static_cast<C&>(component).*function)(value);
                        }});
        return *this;
    }

    template <typename Owner>
    TypeBuilder& sequence(std::string name, Sequence (Owner::*function)()) {
        static_assert(std::is_base_of_v<Owner, C>);
        type_.addSequence(SequenceInfo{std::move(name), [function](Component& component) {
                                           return (static_cast<C&>(component).*function)();
                                       }});
        return *this;
    }

  private:
    /// A bound in the type describeNumber takes.
    template <typename T>
    static auto widened(T value) {
        if constexpr (std::is_integral_v<T>)
            return static_cast<std::int64_t>(value);
        else
            return static_cast<float>(value);
    }

    /// A field type whose value may come from outside the scene declares in its FieldTraits
    /// `static void refresh(const Component&, std::string_view field, T& value)` (key fields:
    /// the player's choice of key); the description then brings such fields in line.
    template <typename T, typename Owner>
    static std::function<void(Component&)> refreshOf(const std::string& name, T Owner::*member) {
        if constexpr (requires(const Component& component, T& value) {
                          FieldTraits<T>::refresh(component, std::string_view(), value);
                      }) {
            return [name, member](Component& component) {
                FieldTraits<T>::refresh(component, name, static_cast<C&>(component).*member);
            };
        } else {
            (void)name;
            (void)member;
            return {};
        }
    }

    template <typename... Args>
    static constexpr ArgumentKind argumentKind() {
        if constexpr (sizeof...(Args) == 0) {
            return ArgumentKind::none;
        } else {
            using Arg = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<Args...>>>;
            static_assert(std::is_same_v<Arg, std::int32_t> || std::is_same_v<Arg, float> ||
                              std::is_same_v<Arg, std::string>,
                          "operations take no argument or one int32, float or string");
            if constexpr (std::is_same_v<Arg, std::int32_t>)
                return ArgumentKind::integer;
            if constexpr (std::is_same_v<Arg, float>)
                return ArgumentKind::number;
            return ArgumentKind::text;
        }
    }

    template <typename Owner, typename... Args>
    static void invokeOperation(C& component, void (Owner::*function)(Args...),
                                const OperationArgument& argument) {
        if constexpr (sizeof...(Args) == 0) {
            (void)argument;
            (component.*function)();
        } else {
            using Arg = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<Args...>>>;
            (component.*function)(std::get<Arg>(argument));
        }
    }

    ComponentType& type_;
};

}  // namespace engine
