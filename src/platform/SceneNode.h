// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <utility>

namespace Platform {

// A component of the scene. The node tree is the QObject tree: a node's child nodes are its QObject children that are
// SceneNodes, in child order; other QObject children (timers, models) are ignored by the tree.
//
// Lifecycle:
// - Awake() runs once, when the node comes alive: at Instantiate() for a node created under a live parent (or with no
//   parent), or at StartScene() for nodes built with plain construction while the scene is assembled. Awake runs for
//   inactive nodes too.
// - OnEnable() / OnDisable() run each time activeInHierarchy changes for a live node (never twice in a row); the first
//   OnEnable of an active node follows its Awake. Changes propagate parent first, then children in order.
// - Start() runs once per node, the first time it is active in hierarchy in a started scene: for the active nodes at
//   StartScene(), for an inactive one when it is first activated, for a node instantiated later at its creation
//   (after its Awake and OnEnable).
// - Destroy() runs OnDisable (if enabled) on the node and its subtree, marks them destroyed (their scheduled tasks
//   and animations end at once), takes the node out of the tree and deletes it with its children when control returns
//   to the event loop (in tests: at the end of the virtual frame).
class SceneNode : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool activeSelf READ activeSelf WRITE SetActive NOTIFY activeSelfChanged)
    Q_PROPERTY(bool activeInHierarchy READ activeInHierarchy NOTIFY activeInHierarchyChanged)
  public:
    // A node starts active (activeSelf true); with a parent it is active in hierarchy when the parent is.
    explicit SceneNode(QObject *parent = nullptr);
    ~SceneNode() override;

    // Creates a T from args, puts it under parent and, when parent is live (or null), runs its lifecycle (Awake,
    // OnEnable, and Start in a started scene) for it and every node it built in its constructor. Returns null when the
    // node destroyed itself during that lifecycle.
    template <typename T, typename... Args> static T *Instantiate(SceneNode *parent, Args &&...args)
    {
        T *node = new T(std::forward<Args>(args)...);
        QPointer<T> guard(node);
        node->SetParentNode(parent);
        if (!parent || parent->IsLive())
            node->BringToLife(!parent || parent->_sceneStarted);
        return (guard && !guard->IsDestroyed()) ? node : nullptr;
    }

    // Brings a scene built with plain construction to life: Awake for every node not yet awake (pre-order), OnEnable
    // for the active ones, then Start for the active ones. Later nodes under it start at their creation.
    static void StartScene(SceneNode *root);

    Q_INVOKABLE void SetActive(bool active);
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }

    // Moves the node under another parent (null: a root), updating activeInHierarchy and running the lifecycle hooks
    // that the move calls for (a node moved into a started scene starts).
    void SetParentNode(SceneNode *parent);
    SceneNode *ParentNode() const;
    QList<SceneNode *> ChildNodes() const;

    // The node itself or its nearest ancestor that is a T.
    template <typename T> T *GetComponentInParent() const
    {
        for (const QObject *o = this; o; o = o->parent())
            if (auto *t = qobject_cast<T *>(const_cast<QObject *>(o)))
                return t;
        return nullptr;
    }
    // The nearest ancestor (not the node itself) that is a T.
    template <typename T> T *FindAncestor() const { return ParentComponent<T>(); }
    // The node itself or the first descendant QObject (depth first) that is a T.
    template <typename T> T *GetComponentInChildren() const
    {
        if (auto *t = qobject_cast<T *>(const_cast<SceneNode *>(this)))
            return t;
        return findChild<T *>();
    }

    void Destroy();
    bool IsDestroyed() const { return _destroyed; }
    bool IsLive() const { return _awake && !_destroyed; }
    bool HasStarted() const { return _started; }

  Q_SIGNALS:
    void activeSelfChanged();
    void activeInHierarchyChanged();

  protected:
    virtual void Awake() {}
    virtual void Start() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    template <typename T> T *ParentComponent() const
    {
        for (QObject *o = parent(); o; o = o->parent())
            if (auto *t = qobject_cast<T *>(o))
                return t;
        return nullptr;
    }
    void BringToLife(bool startScene);
    void AwakeTree();
    void RefreshHierarchy();
    void StartTree();
    void MarkDestroyed();
    bool ParentActive() const;

    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _awake = false;
    bool _enabled = false;  // OnEnable reported and not yet followed by OnDisable
    bool _started = false;
    bool _sceneStarted = false;  // belongs to a started scene
    bool _destroyed = false;
};

}  // namespace Platform
