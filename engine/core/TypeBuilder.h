#pragma once
// How a type describes itself for reflection. A described type declares
//
//     static constexpr std::string_view typeName = "TrainingDummy";
//     static void describe(engine::TypeBuilder<TrainingDummy>& type) {
//         type.field("wobbleAngle", &TrainingDummy::wobbleAngle)
//             .state("hitCount", &TrainingDummy::hitCount)
//             .operation("ResetCount", &TrainingDummy::ResetCount);
//     }
//
// and typeInfoOf<T>() builds its TypeInfo once, on first use. `field` is a setting, which content writes;
// `state` is run-time state, which scripts and tests read but content cannot set (see FieldKind). A field's type
// must be a ReflectedField.

#include "engine/core/Asset.h"
#include "engine/core/FieldCodecs.h"
#include "engine/core/TypeInfo.h"

#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

class Component;
class SceneObject;

template <class T>
const TypeInfo& typeInfoOf();

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class F>
    TypeBuilder& field(std::string name, F T::*member) {
        return add(std::move(name), member, FieldKind::Setting);
    }

    template <class F>
    TypeBuilder& state(std::string name, F T::*member) {
        return add(std::move(name), member, FieldKind::State);
    }

    // The values content may give the field described last: a number outside them is a content error naming the
    // field, so a value no game could mean (a volume of 50, a time scale of 1e30) never reaches the game.
    TypeBuilder& range(double lowest, double highest) {
        info_.fields_.back().range = std::pair{lowest, highest};
        return *this;
    }

    TypeBuilder& operation(std::string name, void (T::*fn)()) {
        info_.operations_.push_back(
            {std::move(name), ArgKind::None, [fn](void* o, const OpArg&) { (static_cast<T*>(o)->*fn)(); }});
        return *this;
    }

    template <class A>
    TypeBuilder& operation(std::string name, void (T::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        constexpr ArgKind kind = std::is_same_v<Arg, int>           ? ArgKind::Int
                                 : std::is_same_v<Arg, float>       ? ArgKind::Float
                                 : std::is_same_v<Arg, std::string> ? ArgKind::String
                                                                    : ArgKind::Object;
        static_assert(kind != ArgKind::Object || std::is_same_v<Arg, SceneObject*>,
                      "an operation takes nothing, or one int, float, string or SceneObject*");
        info_.operations_.push_back({std::move(name), kind, [fn](void* o, const OpArg& arg) {
                                         (static_cast<T*>(o)->*fn)(std::get<Arg>(arg));
                                     }});
        return *this;
    }

    // Takes over every field and operation of a described base class.
    template <class Base>
    TypeBuilder& inherit() {
        static_assert(std::is_base_of_v<Base, T>);
        const TypeInfo& base = typeInfoOf<Base>();
        for (const FieldInfo& f : base.fields()) {
            auto address = f.address;
            info_.fields_.push_back({f.name, f.codec,
                                     [address](void* o) -> void* {
                                         return address(static_cast<Base*>(static_cast<T*>(o)));
                                     },
                                     f.kind, f.range});
        }
        for (const OperationInfo& op : base.operations()) {
            auto call = op.call;
            info_.operations_.push_back({op.name, op.argument, [call](void* o, const OpArg& arg) {
                                             call(static_cast<Base*>(static_cast<T*>(o)), arg);
                                         }});
        }
        return *this;
    }

private:
    template <class F>
    TypeBuilder& add(std::string name, F T::*member, FieldKind kind) {
        static_assert(ReflectedField<F>,
                      "a described field's type must be a ReflectedField (engine/core/ReflectedField.h lists them)");
        if constexpr (ReflectedField<F>)  // nothing more to report when it is not
            info_.fields_.push_back({std::move(name), &codecFor<F>(),
                                     [member](void* o) -> void* { return &(static_cast<T*>(o)->*member); }, kind,
                                     std::nullopt});
        return *this;
    }

    TypeInfo& info_;
};

template <class T>
const TypeInfo& typeInfoOf() {
    static const TypeInfo info = [] {
        TypeInfo built(std::string(T::typeName), typeid(T));
        if constexpr (std::is_base_of_v<Component, T>) {
            if constexpr (!std::is_abstract_v<T>) built.create_ = [] { return std::unique_ptr<Component>(new T()); };
            built.self_ = [](Component* c) -> void* { return static_cast<T*>(c); };
        }
        if constexpr (std::is_base_of_v<Asset, T>)
            built.assetSelf_ = [](Asset* a) -> void* { return static_cast<T*>(a); };
        TypeBuilder<T> builder(built);
        T::describe(builder);
        return built;
    }();
    return info;
}

}  // namespace engine
