// SPDX-License-Identifier: Apache-2.0
#include "platform/SceneNode.h"

#include <functional>

namespace Platform {

namespace {
// Gives a tree of QObject nodes a life cycle of awake, enable, start, disable and destroy hooks.
// BringToLife wakes the subtree, then settles which nodes are active, then starts those that
// qualify; later changes of activity or parent reuse the last two steps, and flags on the node
// keep Awake and Start from repeating. A hook or signal handler may delete nodes or change the
// children, so walks use a copied list of guarded pointers, and methods check that their own node
// survived before going on.
QList<QPointer<SceneNode>> GuardedChildren(const SceneNode *node)
{
    QList<QPointer<SceneNode>> out;
    for (QObject *child : node->children())
        if (auto *n = qobject_cast<SceneNode *>(child))
            out.append(n);
    return out;
}
}  // namespace

SceneNode::SceneNode(QObject *parent) : QObject(parent)
{
    _activeInHierarchy = _activeSelf && ParentActive();
}

SceneNode::~SceneNode() = default;

bool SceneNode::ParentActive() const
{
    auto *p = qobject_cast<SceneNode *>(parent());
    // A node without a SceneNode above it counts as having an active parent, so a root depends on
    // its own flag alone.
    return !p || p->_activeInHierarchy;
}

SceneNode *SceneNode::ParentNode() const
{
    return qobject_cast<SceneNode *>(parent());
}

QList<SceneNode *> SceneNode::ChildNodes() const
{
    QList<SceneNode *> out;
    for (QObject *child : children())
        if (auto *n = qobject_cast<SceneNode *>(child); n && !n->_destroyed)
            out.append(n);
    return out;
}

void SceneNode::StartScene(SceneNode *root)
{
    if (root && !root->_destroyed)
        root->BringToLife(true);
}

void SceneNode::BringToLife(bool startScene)
{
    QPointer<SceneNode> self(this);
    AwakeTree();
    if (!self || _destroyed)
        return;
    RefreshHierarchy();
    if (!self || _destroyed || !startScene)
        return;
    StartTree();
}

void SceneNode::AwakeTree()
{
    QPointer<SceneNode> self(this);
    if (!_awake && !_destroyed) {
        // Set before the hook, so a walk that re-enters from Awake() does not call it again.
        _awake = true;
        Awake();
        if (!self || _destroyed)
            return;
    }
    for (const auto &child : GuardedChildren(this))
        if (child && !child->_destroyed)
            child->AwakeTree();
}

void SceneNode::RefreshHierarchy()
{
    QPointer<SceneNode> self(this);
    // With an inactive parent, a node whose own flag is true is still inactive here; it turns
    // active when the parent does, through the walk below.
    const bool active = !_destroyed && _activeSelf && ParentActive();
    if (active != _activeInHierarchy) {
        _activeInHierarchy = active;
        Q_EMIT activeInHierarchyChanged();
        if (!self)
            return;
    }
    if (IsLive()) {
        if (_activeInHierarchy && !_enabled) {
            // Flipped before the hook, so a nested refresh sees the new state and OnEnable and
            // OnDisable alternate.
            _enabled = true;
            OnEnable();
        } else if (!_activeInHierarchy && _enabled) {
            _enabled = false;
            OnDisable();
        }
        if (!self)
            return;
    }
    // The walk goes on even if nothing changed here, since a child woken just now may still await
    // its OnEnable.
    for (const auto &child : GuardedChildren(this))
        if (child && !child->_destroyed)
            child->RefreshHierarchy();
}

void SceneNode::StartTree()
{
    QPointer<SceneNode> self(this);
    // Recorded on inactive nodes too, so that SetActive knows later that Start is still due.
    _sceneStarted = true;
    if (IsLive() && _activeInHierarchy && !_started) {
        _started = true;
        Start();
        if (!self || _destroyed)
            return;
    }
    for (const auto &child : GuardedChildren(this))
        if (child && !child->_destroyed)
            child->StartTree();
}

void SceneNode::SetActive(bool active)
{
    if (_activeSelf == active || _destroyed)
        return;
    QPointer<SceneNode> self(this);
    _activeSelf = active;
    Q_EMIT activeSelfChanged();
    if (!self)
        return;
    RefreshHierarchy();
    if (self && active && _sceneStarted && IsLive())
        StartTree();
}

void SceneNode::SetParentNode(SceneNode *parentNode)
{
    if (parentNode == parent() || parentNode == this || _destroyed)
        return;
    QPointer<SceneNode> self(this);
    setParent(parentNode);
    // Read before the refresh, whose hooks could delete parentNode.
    const bool intoStarted = parentNode && parentNode->_sceneStarted;
    RefreshHierarchy();
    if (self && intoStarted && IsLive())
        StartTree();
}

void SceneNode::Destroy()
{
    if (_destroyed)
        return;
    QPointer<SceneNode> self(this);
    // OnDisable for every enabled node of the subtree, parent first, while the tree is still intact.
    std::function<void(SceneNode *)> disable = [&disable](SceneNode *node) {
        QPointer<SceneNode> guard(node);
        if (node->_enabled && !node->_destroyed) {
            node->_enabled = false;
            node->OnDisable();
        }
        if (!guard)
            return;
        for (const auto &child : GuardedChildren(node))
            if (child)
                disable(child);
    };
    disable(this);
    // A hook may itself have called Destroy on this node, and then that inner call has done the
    // rest.
    if (!self || _destroyed)
        return;
    MarkDestroyed();
    if (!self)
        return;
    // Detaching takes the node out of its former parent's children at once, while deleteLater lets
    // calls still on the stack return first. Its own children are deleted with it.
    setParent(nullptr);
    deleteLater();
}

void SceneNode::MarkDestroyed()
{
    QPointer<SceneNode> self(this);
    // Set first, so that SetActive, SetParentNode or Destroy called from the handlers below return
    // without effect.
    _destroyed = true;
    _enabled = false;
    if (_activeInHierarchy) {
        _activeInHierarchy = false;
        Q_EMIT activeInHierarchyChanged();
        if (!self)
            return;
    }
    // OnDestroy is the counterpart of Awake, so a node that never woke does not get it.
    if (_awake) {
        OnDestroy();
        if (!self)
            return;
    }
    for (const auto &child : GuardedChildren(this))
        if (child && !child->_destroyed)
            child->MarkDestroyed();
}

}  // namespace Platform
