/*
 * Stores named builders and skies in a registry, and forwards the static Resources calls to the
 * registry of whichever engine is current. Instantiate looks up a template's builder, creates and
 * places a root object, then lets the builder fill it, all inside the engine's construction
 * bracket. LoadJson reads a text asset below the data root and parses it, turning read and parse
 * failures alike into one exception type that names the file.
 */
#include "engine/core/Resources.h"

#include <stdexcept>

#include "engine/core/BoundedJson.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TextFile.h"

namespace engine {
namespace {

ResourceRegistry& Reg() { return Engine::Current().resources(); }

constexpr std::size_t kMaxTextAssetBytes = 4 << 20;  // far above any catalogue or table of ours

std::string_view LastPart(std::string_view path) {
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

void ResourceRegistry::RegisterTemplate(std::string path, TemplateBuilder builder, TemplateCheck check) {
    // Registering a path again replaces the entry where it stands, so paths stay unique and
    // TemplatesIn() keeps its order.
    for (Template& existing : templates_) {
        if (existing.path == path) {
            existing.builder = std::move(builder);
            existing.check = std::move(check);
            return;
        }
    }
    templates_.push_back({std::move(path), std::move(builder), std::move(check)});
}

const TemplateBuilder* ResourceRegistry::FindTemplate(std::string_view path) const {
    for (const Template& entry : templates_) {
        // Points into the vector, so a later registration that makes it grow invalidates the
        // pointer.
        if (entry.path == path) return &entry.builder;
    }
    return nullptr;
}

std::string ResourceRegistry::TemplateProblem(std::string_view path) const {
    for (const Template& entry : templates_) {
        // A template registered without a check counts as buildable.
        if (entry.path == path) return entry.check ? entry.check() : std::string();
    }
    return Log::Cat("template '", path, "' is not registered");
}

std::vector<std::string> ResourceRegistry::TemplatesIn(std::string_view folder) const {
    std::vector<std::string> out;
    std::string prefix = std::string(folder) + "/";
    for (const Template& entry : templates_) {
        const std::string& name = entry.path;
        // The slash in the prefix keeps "LevelsOld/a" out of "Levels", and the second test drops
        // deeper paths such as "Levels/a/b".
        if (name.compare(0, prefix.size(), prefix) == 0 && name.find('/', prefix.size()) == std::string::npos) {
            out.push_back(name);
        }
    }
    return out;
}

void ResourceRegistry::RegisterScene(std::string name, SceneBuilder builder) {
    scenes_[std::move(name)] = std::move(builder);
}

const SceneBuilder* ResourceRegistry::FindScene(std::string_view name) const {
    auto it = scenes_.find(name);
    // Map entries do not move, so this pointer outlives other registrations; registering the same
    // name again changes the builder it points to.
    return it == scenes_.end() ? nullptr : &it->second;
}

void ResourceRegistry::RegisterSky(SkyMaterial sky) {
    // The key needs its own copy, because the sky takes its name along when it is moved into the
    // map.
    std::string name = sky.name;
    skies_[std::move(name)] = std::move(sky);
}

const SkyMaterial* ResourceRegistry::FindSky(std::string_view name) const {
    auto it = skies_.find(name);
    return it == skies_.end() ? nullptr : &it->second;
}

void Resources::RegisterTemplate(std::string path, TemplateBuilder builder, TemplateCheck check) {
    Reg().RegisterTemplate(std::move(path), std::move(builder), std::move(check));
}
const Resources::TemplateBuilder* Resources::FindTemplate(std::string_view path) { return Reg().FindTemplate(path); }
bool Resources::HasTemplate(std::string_view path) { return FindTemplate(path) != nullptr; }
std::string Resources::TemplateProblem(std::string_view path) { return Reg().TemplateProblem(path); }
std::vector<std::string> Resources::TemplatesIn(std::string_view folder) { return Reg().TemplatesIn(folder); }
void Resources::RegisterScene(std::string name, SceneBuilder builder) {
    Reg().RegisterScene(std::move(name), std::move(builder));
}
const Resources::SceneBuilder* Resources::FindScene(std::string_view name) { return Reg().FindScene(name); }
void Resources::RegisterSky(SkyMaterial sky) { Reg().RegisterSky(std::move(sky)); }
const SkyMaterial* Resources::FindSky(std::string_view name) { return Reg().FindSky(name); }
void Resources::SetDataRoot(std::filesystem::path root) { Reg().SetDataRoot(std::move(root)); }
const std::filesystem::path& Resources::DataRoot() { return Reg().DataRoot(); }

nlohmann::json Resources::LoadJson(std::string_view path) {
    std::filesystem::path file = Reg().DataRoot() / (std::string(path) + ".json");
    std::string text;
    try {
        text = ReadTextFile(file, kMaxTextAssetBytes);
    } catch (const TextFileError& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
    try {
        return ParseJson(text);
    } catch (const JsonTextError& e) {
        // The parser reports a byte offset; the text is still held here so that it can be turned
        // into a line and column.
        throw std::runtime_error(file.string() + ": at " + LineColumn(text, e.byte()) + ": " + e.reason());
    }
}

GameObject* Resources::Instantiate(std::string_view path, Transform* parent) {
    // Without a parent the clone starts at the origin, unrotated.
    Vec3 position = parent ? parent->position() : Vec3{};
    Quat rotation = parent ? parent->rotation() : Quat{};
    return Instantiate(path, position, rotation, parent);
}

GameObject* Resources::Instantiate(std::string_view path, Vec3 position, Quat rotation, Transform* parent) {
    const TemplateBuilder* builder = FindTemplate(path);
    if (!builder) {
        Log::Error(Log::Cat("template '", path, "' is not registered"));
        return nullptr;
    }
    Engine& engine = Engine::Current();
    // Must be paired with EndConstruction(). The root gets its place before the builder runs, so
    // the builder already sees the final position and rotation.
    engine.BeginConstruction();
    GameObject& root = GameObject::Create(std::string(LastPart(path)) + "(Clone)", parent);
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    bool built = true;
    try {
        (*builder)(root);
    } catch (const std::exception& e) {
        Log::Error(Log::Cat("building template '", path, "' failed: ", e.what()));
        built = false;
        GameObject::DestroyImmediate(&root);  // no half-built clone wakes up
    }
    // Comes after the destruction above, and runs for a finished build and a caught failure alike.
    engine.EndConstruction();
    // After a failure root refers to a destroyed object, so its address must not be handed out.
    return built ? &root : nullptr;
}

}  // namespace engine
