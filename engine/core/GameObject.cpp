/*
 * Carries an object's active state down its subtree and hands the engine what has to wake or go.
 * Attaching a component and turning active both lead to the engine's Wake, or to pendingWake_
 * while constructionDepth_ is above zero; turning inactive runs OnDisable here.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() { token_->alive = false; }

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().CreateObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject* object) {
    // The flag keeps an object from entering the queue twice.
    if (!object || object->destroyed_ || object->destroyQueued_) return;
    object->destroyQueued_ = true;
    object->engine_.destroyQueue_.push_back(object);
}

void GameObject::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    Engine::Current().componentDestroyQueue_.push_back(component);
}

void GameObject::DestroyImmediate(GameObject* object) {
    if (object) object->engine_.DestroyNow(*object);
}

static void SetSceneOfSubtree(GameObject& object, Scene* scene, void (*setter)(GameObject&, Scene*)) {
    setter(object, scene);
    for (Transform* child : object.transform().children()) SetSceneOfSubtree(child->gameObject(), scene, setter);
}

void GameObject::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform().root()->gameObject();
    // The lambda sits in a member, so it may write the private scene_ that the free function
    // cannot reach.
    SetSceneOfSubtree(root, &root.engine_.persistentScene(), [](GameObject& o, Scene* s) { o.scene_ = s; });
}

GameObject* GameObject::Find(std::string_view name) { return Engine::Current().Find(name); }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Set before Register and Wake, so hooks run from there can already reach their object.
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    engine_.Register(c);
    if (!activeInHierarchy_ || destroyed_) return;
    if (engine_.constructionDepth_ > 0) {
        engine_.pendingWake_.push_back(this);
    } else {
        engine_.Wake(*this);
    }
}

void GameObject::RefreshActive() {
    if (destroyed_) return;
    const Transform* parent = transform_.parent();
    // A child with activeSelf_ true under an inactive parent stays inactive, and wakes once the
    // parent's refresh reaches it.
    bool nowActive = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (nowActive == activeInHierarchy_) return;
    activeInHierarchy_ = nowActive;
    if (nowActive) {
        if (engine_.constructionDepth_ > 0) {
            engine_.pendingWake_.push_back(this);
        } else {
            engine_.Wake(*this);
        }
    } else {
        // By index, since OnDisable may add components and reallocate the vector.
        for (size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (c.enableCalled_ && !c.destroyed_) {
                // Cleared before the call, so a nested refresh from inside OnDisable does not run
                // it again.
                c.enableCalled_ = false;
                engine_.Call(c, "OnDisable", [&c] { c.OnDisable(); });
            }
        }
        engine_.StopRoutines(*this);
    }
    // A hook above may have changed our own state; children follow what we are now.
    for (size_t i = 0; i < transform_.children().size(); ++i) {
        transform_.children()[i]->gameObject().RefreshActive();
    }
}

}  // namespace engine
