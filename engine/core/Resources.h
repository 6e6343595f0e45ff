#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;

// A flat-colour sky: top and bottom of the gradient, and the far hills' colour (RGBA 0..1).
struct SkyMaterial {
    std::string name;
    float top[4];
    float bottom[4];
    float farLayer[4];
};

using TemplateBuilder = std::function<void(GameObject& root)>;
// Why a template cannot be built (empty: it can). Content read on first use finds out only then.
using TemplateCheck = std::function<std::string()>;
using SceneBuilder = std::function<void()>;

// One engine's named content: templates (builders that fill a root object), scenes (builders
// that create a scene's root objects), sky materials, and the folder text assets are read from.
class ResourceRegistry {
public:
    void RegisterTemplate(std::string path, TemplateBuilder builder, TemplateCheck check = {});
    const TemplateBuilder* FindTemplate(std::string_view path) const;
    // The template's check, or "template '<path>' is not registered".
    std::string TemplateProblem(std::string_view path) const;
    std::vector<std::string> TemplatesIn(std::string_view folder) const;
    void RegisterScene(std::string name, SceneBuilder builder);
    const SceneBuilder* FindScene(std::string_view name) const;
    void RegisterSky(SkyMaterial sky);
    const SkyMaterial* FindSky(std::string_view name) const;
    void SetDataRoot(std::filesystem::path root) { dataRoot_ = std::move(root); }
    const std::filesystem::path& DataRoot() const { return dataRoot_; }

private:
    struct Template {
        std::string path;
        TemplateBuilder builder;
        TemplateCheck check;
    };
    std::vector<Template> templates_;  // registration order
    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::map<std::string, SkyMaterial, std::less<>> skies_;
    std::filesystem::path dataRoot_ = ".";
};

// The current engine's resources.
class Resources {
public:
    using TemplateBuilder = engine::TemplateBuilder;
    using SceneBuilder = engine::SceneBuilder;

    using TemplateCheck = engine::TemplateCheck;

    static void RegisterTemplate(std::string path, TemplateBuilder builder, TemplateCheck check = {});
    static bool HasTemplate(std::string_view path);
    // Why the template cannot be built; empty when it can.
    static std::string TemplateProblem(std::string_view path);
    // Template paths under a folder ("Levels" gives "Levels/a", "Levels/b"), in registration order.
    static std::vector<std::string> TemplatesIn(std::string_view folder);

    static void RegisterScene(std::string name, SceneBuilder builder);
    static const SceneBuilder* FindScene(std::string_view name);

    static void RegisterSky(SkyMaterial sky);
    static const SkyMaterial* FindSky(std::string_view name);

    // The folder that text assets are read from.
    static void SetDataRoot(std::filesystem::path root);
    static const std::filesystem::path& DataRoot();
    // "<data root>/<path>.json", parsed. Throws std::runtime_error naming the file and the reason.
    static nlohmann::json LoadJson(std::string_view path);

    // Builds the template in the active scene under parent; the root is named "<last path part>(Clone)".
    // Returns nullptr (and logs an error) when no template has that path.
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
    // The same, placed at a world position and rotation before any of its components wake.
    static GameObject* Instantiate(std::string_view path, Vec3 position, Quat rotation, Transform* parent = nullptr);

    static const TemplateBuilder* FindTemplate(std::string_view path);
};

}  // namespace engine
