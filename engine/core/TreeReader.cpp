/*
 * Builds scene objects from JSON by recursive descent, and binds the references between them in a
 * second pass. readRoot enters readObject, which either makes a plain object or hands over to
 * readInstance to copy a prototype; both then apply the common keys, the components and the
 * children. Field codecs receive the reader itself as their context and park references in
 * pending_ through deferReference. Callers read every root, then call resolveReferences, then
 * take, because resolving searches roots_, which take empties. currentObject_ and currentField_
 * follow the reading so that errors can say where they arose.
 */
#include "engine/core/TreeReader.h"

#include "engine/core/Component.h"
#include "engine/core/ContentError.h"
#include "engine/core/ContentJson.h"
#include "engine/core/ObjectCopier.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <initializer_list>

namespace engine {
namespace {

using nlohmann::json;

// Calls onUnknown for each key outside the allowed list. The callbacks passed in this reader throw
// through fail, so reading ends at the first unknown key.
void requireKeys(const json& object, std::initializer_list<std::string_view> allowed,
                 const std::function<void(const std::string&)>& onUnknown) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (auto key : allowed) known = known || it.key() == key;
        if (!known) onUnknown(it.key());
    }
}

}  // namespace

TreeReader::TreeReader(World& world, std::string file) : world_(world), file_(std::move(file)) {}

// Reports against currentObject_, so that must name the right object before anything that may
// fail. An empty field means the object as a whole. It never returns, which lets callers go on
// without an else.
void TreeReader::fail(const std::string& field, const std::string& message) const {
    throw ContentError(file_, currentObject_, field, message);
}

// The difference in objects_ also counts descendants and copied prototype objects: a plain root
// with two plain, childless children gives 3.
std::size_t TreeReader::readRoot(const json& object) {
    const std::size_t before = objects_.size();
    readObject(object, nullptr);
    return objects_.size() - before;
}

SceneObject& TreeReader::readObject(const json& object, SceneObject* parent) {
    // Named before its keys are checked, so that an error in them says which object it is.
    const bool named = object.is_object() && object.contains("name") && object["name"].is_string();
    // A child of /Canvas that has no usable name is reported as /Canvas/?, and a root without one
    // as /?.
    currentObject_ = (parent ? parent->path() : "") + "/" + (named ? object["name"].get<std::string>() : "?");
    if (!object.is_object()) fail("", "expected an object, found " + codecs::describeJson(object));
    // Instances branch off before the key check because they accept a different set of keys, and
    // their name is optional.
    if (object.contains("prototype")) return readInstance(object, parent);
    requireKeys(object, {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"},
                [&](const std::string& key) { fail(key, "unknown key (objects have name, tag, layer, active, "
                                                        "position, rotation, scale, components, children)"); });
    if (!object.contains("name") || !object["name"].is_string() || object["name"].get<std::string>().empty())
        fail("name", "every object needs a non-empty name");

    // The reader owns the object from here on, so an error further down destroys it along with the
    // reader. Parents enter the list before their children.
    objects_.push_back(std::make_unique<SceneObject>(world_, object["name"].get<std::string>()));
    // Stays valid while children make objects_ grow, since the vector moves the pointers and not
    // the objects.
    SceneObject& created = *objects_.back();
    if (parent)
        created.setParent(parent, false);
    else
        roots_.push_back(&created);
    currentObject_ = created.path();
    applyCommon(created, object, false);
    if (object.contains("components")) readComponents(created, object["components"], false);
    if (object.contains("children")) {
        if (!object["children"].is_array()) fail("children", "expected an array of objects");
        // Children come last because reading them leaves currentObject_ on a descendant.
        for (const auto& child : object["children"]) readObject(child, &created);
    }
    return created;
}

// Copies the prototype, then layers the instance's own keys over it: name, common keys, root
// components, overrides and finally extra children. A later layer wins where two touch the same
// value, so an override is applied to the copy and the prototype keeps its values.
SceneObject& TreeReader::readInstance(const json& object, SceneObject* parent) {
    requireKeys(object,
                {"prototype", "name", "tag", "layer", "active", "position", "rotation", "scale", "components",
                 "overrides", "children"},
                [&](const std::string& key) { fail(key, "unknown key for a prototype instance"); });
    if (!object["prototype"].is_string()) fail("prototype", "expected the name of a prototype");
    const std::string prototypeName = object["prototype"].get<std::string>();
    const SceneObject* original = nullptr;
    try {
        original = &world_.resources().prototype(prototypeName);
    } catch (const ContentError& e) {
        // Reported again as an error of this file, at the object that asked for the prototype,
        // with the original message kept inside.
        fail("prototype", e.what());
    }
    auto copy = ObjectCopier::copy(*original, world_);
    // The copier has to return the root first. The reference outlives the loop below, which moves
    // only the ownership.
    SceneObject& root = *copy.front();
    for (auto& o : copy) objects_.push_back(std::move(o));
    if (object.contains("name")) {
        if (!object["name"].is_string() || object["name"].get<std::string>().empty())
            fail("name", "expected a non-empty name");
        root.setName(object["name"].get<std::string>());
    }
    if (parent)
        root.setParent(parent, false);
    else
        roots_.push_back(&root);
    currentObject_ = root.path();
    applyCommon(root, object, true);
    if (object.contains("components")) readComponents(root, object["components"], true);
    if (object.contains("overrides")) {
        const json& overrides = object["overrides"];
        if (!overrides.is_object()) fail("overrides", "expected an object of relative paths");
        for (auto it = overrides.begin(); it != overrides.end(); ++it) {
            // Set back to the root on each round, so that a path with no match is reported on the
            // instance and not on the previous override's target.
            currentObject_ = root.path();
            SceneObject* target = root.find(it.key());
            if (!target) fail("overrides", "the prototype has no object at " + it.key());
            currentObject_ = target->path();
            if (!it.value().is_object()) fail("", "expected an object of overrides");
            // Names and children are left out, so an override changes values but not the shape of
            // the copied tree.
            requireKeys(it.value(), {"tag", "layer", "active", "position", "rotation", "scale", "components"},
                        [&](const std::string& key) { fail(key, "cannot be overridden"); });
            applyCommon(*target, it.value(), true);
            if (it.value().contains("components")) readComponents(*target, it.value()["components"], true);
        }
    }
    // Read after the overrides, whose paths therefore reach only objects that came with the
    // prototype.
    if (object.contains("children")) {
        currentObject_ = root.path();
        if (!object["children"].is_array()) fail("children", "expected an array of objects");
        for (const auto& child : object["children"]) readObject(child, &root);
    }
    return root;
}

// Touches only what the JSON mentions: a new object keeps its defaults for absent keys, and an
// instance keeps the prototype's values.
void TreeReader::applyCommon(SceneObject& target, const json& object, bool) {
    ReadContext& context = *this;
    // Picks the codec from the type of the field and turns its invalid_argument into a content
    // error that names the key.
    auto readInto = [&](const char* key, auto& field) {
        if (!object.contains(key)) return;
        try {
            codecFor<std::remove_reference_t<decltype(field)>>().read(&field, object[key], context);
        } catch (const std::invalid_argument& e) {
            fail(key, e.what());
        }
    };
    if (object.contains("tag")) {
        if (!object["tag"].is_string()) fail("tag", "expected a string");
        const std::string tag = object["tag"].get<std::string>();
        if (!world_.tags().contains(tag)) fail("tag", "unknown tag \"" + tag + "\" (tags are listed in project.json)");
        target.setTag(tag);
    }
    if (object.contains("layer")) {
        if (!object["layer"].is_string()) fail("layer", "expected a layer name");
        const int layer = world_.layers().nameToLayer(object["layer"].get<std::string>());
        // nameToLayer answers an unknown name with a negative number, which must not reach
        // setLayer.
        if (layer < 0) fail("layer", "unknown layer \"" + object["layer"].get<std::string>() + "\"");
        target.setLayer(layer);
    }
    if (object.contains("active")) {
        bool active = true;
        readInto("active", active);
        target.setActive(active);
    }
    readInto("position", target.transform().localPosition);
    readInto("rotation", target.transform().localRotation);
    readInto("scale", target.transform().localScale);
}

// With merge, an entry writes to the component of that type already on the target, and fields it
// leaves out keep their values; one is added only when there is none. Without merge, each entry
// adds a component.
void TreeReader::readComponents(SceneObject& target, const json& list, bool merge) {
    if (!list.is_array()) fail("components", "expected an array of components");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        const std::string label = "components[" + std::to_string(i) + "]";
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
            fail(label, "a component is an object with a \"type\"");
        const std::string typeName = entry["type"].get<std::string>();
        const TypeInfo* type = world_.types().find(typeName);
        if (!type || !type->isComponent()) fail(label, "unknown component type \"" + typeName + "\"");
        Component* component = merge ? target.getComponent(typeName) : nullptr;
        if (!component) component = target.addComponent(*type);
        // Handled here through setEnabled, not as a described field, which is why readFields skips
        // the key.
        if (entry.contains("enabled")) {
            if (!entry["enabled"].is_boolean()) fail(typeName + ".enabled", "expected true or false");
            component->setEnabled(entry["enabled"].get<bool>());
        }
        readFields(*component, entry);
    }
}

void TreeReader::readFields(Component& component, const json& fields) {
    const TypeInfo& type = component.type();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it.key() == "type" || it.key() == "enabled") continue;
        // Set before the codec runs, because a codec that meets a reference calls deferReference,
        // which stores this name.
        currentField_ = type.name() + "." + it.key();
        const FieldInfo* field = type.field(it.key());
        if (!field) fail(currentField_, type.name() + " has no field of that name");
        if (field->readOnly()) fail(currentField_, std::string(ReadOnlyMessage));
        try {
            // self() converts the Component pointer to the described type's own address first,
            // because the field accessors cast their void pointer straight to that type.
            field->codec->read(field->address(type.self(component)), it.value(), *this);
            // Checks the value as stored in the field, so it has to follow the read.
            codecs::checkRange(*field, field->address(type.self(component)));
        } catch (const std::invalid_argument& e) {
            fail(currentField_, e.what());
        }
    }
    currentField_.clear();
}

const Layers* TreeReader::layers() const { return &world_.layers(); }

void TreeReader::deferReference(std::string path, std::function<std::string(SceneObject&)> bind) {
    // Copies the current object and field, as both will have moved on by the time the reference is
    // resolved.
    pending_.push_back({std::move(path), std::move(bind), currentObject_, currentField_});
}

SceneObject* TreeReader::resolve(const std::string& path) {
    constexpr std::string_view prototypePrefix = "prototype:";
    // The reference binds to the shared prototype itself, not to a copy. The cast is there only
    // because bind takes a non-const object.
    if (path.starts_with(prototypePrefix))
        return const_cast<SceneObject*>(&world_.resources().prototype(path.substr(prototypePrefix.size())));
    if (!path.starts_with('/')) return nullptr;
    // For "/Canvas/Coins" the second slash is at 7, so the root name is the 6 characters "Canvas"
    // and the rest, from 8, is "Coins".
    const std::size_t slash = path.find('/', 1);
    const std::string rootName = path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    for (SceneObject* root : roots_) {
        if (root->name() != rootName) continue;
        if (slash == std::string::npos) return root;
        // Roots may share a name, so a miss under one goes on to the next; the first match in file
        // order wins.
        if (SceneObject* found = root->find(std::string_view(path).substr(slash + 1))) return found;
    }
    return nullptr;
}

// Runs as a separate pass so that a field may refer to an object further down the file or under a
// later root. The errors use the location stored with each reference, since fail would name the
// object read last.
void TreeReader::resolveReferences() {
    for (auto& pending : pending_) {
        SceneObject* target = nullptr;
        try {
            target = resolve(pending.path);
        } catch (const ContentError& e) {
            throw ContentError(file_, pending.objectPath, pending.field, e.what());
        }
        if (!target) throw ContentError(file_, pending.objectPath, pending.field, "no object at " + pending.path);
        // bind returns an empty string on success and otherwise the reason it refused the target.
        const std::string error = pending.bind(*target);
        if (!error.empty()) throw ContentError(file_, pending.objectPath, pending.field, error);
    }
    pending_.clear();
}

std::vector<std::unique_ptr<SceneObject>> TreeReader::take() {
    // These pointers do not own their objects, so they are dropped when ownership passes to the
    // caller.
    roots_.clear();
    return std::move(objects_);
}

json TreeReader::parseFile(const std::string& path) { return readContentJson(path); }

}  // namespace engine
