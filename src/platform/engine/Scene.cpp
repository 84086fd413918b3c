#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace engine {

Scene::~Scene() { Clear(); }

GameObject& Scene::CreateGameObject(std::string name, GameObject* parent) {
  auto go = std::make_shared<GameObject>(*this, std::move(name));
  go->id_ = nextId_++;
  objects_.push_back(go);
  if (parent) go->SetParent(parent, false);
  return *go;
}

GameObject* Scene::Instantiate(const std::string& templateName, GameObject* parent) {
  if (!engine_->templates().Has(templateName)) return nullptr;
  GameObject& go = CreateGameObject(templateName, parent);
  engine_->templates().Fill(templateName, go);
  return &go;
}

void Scene::Destroy(GameObject* go) {
  if (!go || go->destroyed_) return;
  go->MarkDestroyed();
  // Routines of the whole subtree stop at once; the rest of the teardown waits for the frame's end.
  std::vector<GameObject*> stack{go};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    for (auto& c : o->components_) engine_->routines().StopAll(c.get());
    for (GameObject* child : o->transform_.children()) stack.push_back(child);
  }
  pendingDestroy_.push_back(go);
}

void Scene::TearDown(GameObject& go) {
  // Children first, so a parent's OnDestroy sees its subtree already gone.
  while (!go.transform_.children_.empty()) {
    GameObject* child = go.transform_.children_.back();
    child->destroyed_ = true;
    child->activeInHierarchy_ = false;
    TearDown(*child);
  }
  for (auto& c : go.components_) {
    if (c->live_) {
      c->live_ = false;
      c->OnDisable();
    }
    engine_->routines().StopAll(c.get());
    c->destroyed_ = true;
  }
  for (auto& c : go.components_) c->parked_ = false;  // its slot in parked_ goes below; a wake now changes nothing
  for (auto& c : go.components_) c->OnDestroy();
  for (auto* list : {&components_, &pendingStart_, &updaters_, &lateUpdaters_, &parked_}) {
    for (auto& slot : *list) {
      if (slot && &slot->gameObject() == &go) {
        slot = nullptr;
        componentsDirty_ = true;
      }
    }
  }
  if (go.transform_.parent_) {
    auto& siblings = go.transform_.parent_->transform_.children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &go), siblings.end());
    go.transform_.parent_ = nullptr;
  }
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == &go; });
  if (it != objects_.end()) {
    std::shared_ptr<GameObject> keep = std::move(*it);  // freed when this frame of teardown returns
    objects_.erase(it);
  }
}

void Scene::DestroyPending() {
  while (!pendingDestroy_.empty()) {
    GameObject* go = pendingDestroy_.back();
    pendingDestroy_.pop_back();
    // A child may already have been torn down with its parent.
    auto alive = std::any_of(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == go; });
    if (alive) TearDown(*go);
  }
  if (componentsDirty_) {
    for (auto* list : {&components_, &pendingStart_, &updaters_, &lateUpdaters_, &parked_}) std::erase(*list, nullptr);
    componentsDirty_ = false;
  }
}

void Scene::Clear() {
  for (auto& o : objects_) o->MarkDestroyed();
  while (!objects_.empty()) {
    // Tear down roots; children go with them.
    auto root = std::find_if(objects_.begin(), objects_.end(), [](const auto& p) { return p->transform().parent() == nullptr; });
    if (root == objects_.end()) root = objects_.begin();
    TearDown(**root);
  }
  pendingDestroy_.clear();
  for (auto* list : {&components_, &pendingStart_, &updaters_, &lateUpdaters_, &parked_}) std::erase(*list, nullptr);
  componentsDirty_ = false;
}

GameObject* Scene::Find(const std::string& name) const {
  for (auto& o : objects_) {
    if (o->name == name && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
  for (auto& o : objects_) {
    if (o->tag == tag && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  FindGameObjectsWithTag(tag, out);
  return out;
}

void Scene::FindGameObjectsWithTag(const std::string& tag, std::vector<GameObject*>& out) const {
  out.clear();
  for (auto& o : objects_) {
    if (o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
  }
}

void Scene::StartPending() {
  bool startedAny = false;
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (c && !c->started_ && c->IsActiveAndEnabled()) {
      c->started_ = true;
      pendingStart_[i] = nullptr;
      startedAny = true;
      c->Start();
    }
  }
  if (startedAny) std::erase(pendingStart_, nullptr);
}

void Scene::Update() {
  const bool presented = engine_->Presented();
  // Idle components wait only while nothing is drawn.
  while (presented && !parked_.empty()) {
    if (Component* c = parked_.back()) {
      Unpark(*c);
    } else {
      parked_.pop_back();
    }
  }
  updating_ = true;
  updateEnd_ = updaters_.size();  // components added now start next frame
  bool dropped = false;
  // The index and the end are members: a component woken during the pass is put back in its place, and
  // runs in this pass if that place is still ahead.
  for (updateIndex_ = 0; updateIndex_ < updateEnd_; ++updateIndex_) {
    Component* c = updaters_[updateIndex_];
    if (!c) continue;
    if (c->idleUnpresented_ && !presented) {
      updaters_[updateIndex_] = nullptr;
      dropped = true;
      c->parked_ = true;
      parked_.push_back(c);
      continue;
    }
    if (!c->started_ || !c->IsActiveAndEnabled()) continue;
    c->Update();
    if (c->noUpdate_ && updaters_[updateIndex_] == c) {
      updaters_[updateIndex_] = nullptr;
      dropped = true;
    }
  }
  updating_ = false;
  if (dropped) std::erase(updaters_, nullptr);
}

void Scene::Unpark(Component& c) {
  c.parked_ = false;
  auto it = std::find(parked_.begin(), parked_.end(), &c);
  if (it != parked_.end()) parked_.erase(it);
  // Before the first later component; slots emptied during this pass may lie anywhere.
  std::size_t at = 0;
  while (at < updaters_.size() && (!updaters_[at] || updaters_[at]->order_ < c.order_)) ++at;
  updaters_.insert(updaters_.begin() + static_cast<std::ptrdiff_t>(at), &c);
  if (!updating_) return;
  if (at <= updateIndex_) ++updateIndex_;  // the component being updated moved one slot on
  ++updateEnd_;                            // it was part of the pass before it was parked
}

void Scene::LateUpdate() {
  const std::size_t n = lateUpdaters_.size();
  bool dropped = false;
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = lateUpdaters_[i];
    if (!c || !c->started_ || !c->IsActiveAndEnabled()) continue;
    c->LateUpdate();
    if (c->noLateUpdate_ && lateUpdaters_[i] == c) {
      lateUpdaters_[i] = nullptr;
      dropped = true;
    }
  }
  if (dropped) std::erase(lateUpdaters_, nullptr);
}

}  // namespace engine
