// SPDX-License-Identifier: Apache-2.0
#include "platform/SceneNode.h"
#include "platform/VirtualScheduler.h"

#include <QSignalSpy>
#include <QStringList>
#include <QTest>

using Platform::SceneNode;

namespace {

// Records every hook call as "name:Hook" into a shared journal.
class Probe : public SceneNode {
    Q_OBJECT
  public:
    // The base constructor runs before journal and name are set, which is harmless because
    // constructing a node calls no hook.
    Probe(QStringList *journal, QString name, QObject *parent = nullptr)
        : SceneNode(parent), journal(journal), name(std::move(name))
    {
        // The parameter of the same name has been moved from, so the member has to be used here.
        setObjectName(this->name);
        ++alive;
    }
    ~Probe() override { --alive; }
    // Counts every Probe in the process, subclasses and those on the stack included, so tests
    // compare differences and not absolute values.
    static inline int alive = 0;
    QStringList *journal;
    QString name;
    // Called after the hook's own journal line, so whatever the callback sets off is recorded
    // behind the hook that caused it.
    std::function<void(Probe *)> onAwake, onEnable;

  protected:
    void Awake() override
    {
        journal->append(name + ":Awake");
        if (onAwake)
            onAwake(this);
    }
    void Start() override { journal->append(name + ":Start"); }
    void OnEnable() override
    {
        journal->append(name + ":OnEnable");
        if (onEnable)
            onEnable(this);
    }
    void OnDisable() override { journal->append(name + ":OnDisable"); }
    void OnDestroy() override { journal->append(name + ":OnDestroy"); }
};

// A type of its own, so that lookups by type can tell it from an ordinary Probe. It is still a
// Probe and also matches a search for one.
class Screen : public Probe {
    Q_OBJECT
  public:
    using Probe::Probe;
};

}  // namespace

// Each test builds a small tree under a root on the stack, usually starts it with StartScene,
// clears the journal and then compares the exact list of hooks that one action causes. The order
// of the entries is thus as much a part of the expectation as their presence.
class TstSceneNode : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void sceneStartOrder();
    void propagationThroughHierarchy();
    void startDeferredUntilFirstActive();
    void instantiateInStartedScene();
    void destroyRunsDisableAndEndsTasks();
    void destroyDuringAwake();
    void reparenting();
    void ancestorLookup();
};

// Awake for every node (inactive ones included) before any OnEnable; Start after, only for active nodes.
void TstSceneNode::sceneStartOrder()
{
    // Declared before the root because each Probe keeps a raw pointer to it and locals are
    // destroyed in reverse order.
    QStringList j;
    Probe root(&j, "root");
    auto *a = new Probe(&j, "a", &root);
    auto *hidden = new Probe(&j, "hidden", &root);
    new Probe(&j, "hiddenChild", hidden);
    hidden->SetActive(false);
    // Created after hiddenChild on purpose: a1 still wakes before hidden, so the order follows the
    // tree, parent first and branch by branch, not the order of creation.
    new Probe(&j, "a1", a);
    QVERIFY(j.isEmpty());  // plain construction runs nothing
    // hiddenChild is switched on itself; its parent alone makes it inactive.
    QVERIFY(!hidden->findChild<Probe *>("hiddenChild")->activeInHierarchy());

    SceneNode::StartScene(&root);
    QCOMPARE(j, QStringList({"root:Awake", "a:Awake", "a1:Awake", "hidden:Awake", "hiddenChild:Awake", "root:OnEnable",
                             "a:OnEnable", "a1:OnEnable", "root:Start", "a:Start", "a1:Start"}));
}

void TstSceneNode::propagationThroughHierarchy()
{
    QStringList j;
    Probe root(&j, "root");
    auto *popup = new Probe(&j, "popup", &root);
    auto *row = new Probe(&j, "row", popup);
    auto *off = new Probe(&j, "off", popup);
    // Switched off by itself, so it must stay silent whenever popup goes off or on.
    off->SetActive(false);
    SceneNode::StartScene(&root);
    j.clear();

    QSignalSpy rowSpy(row, &SceneNode::activeInHierarchyChanged);
    popup->SetActive(false);
    QCOMPARE(j, QStringList({"popup:OnDisable", "row:OnDisable"}));
    QVERIFY(!row->activeInHierarchy());
    QVERIFY(row->activeSelf());
    // The signal reports the effective state, so row emits it although only popup was switched.
    QCOMPARE(rowSpy.count(), 1);

    j.clear();
    popup->SetActive(false);  // no change, no hooks
    row->SetActive(false);    // already inactive in hierarchy: nothing to report
    // Puts row's own flag back while popup is still off. Without this, row would stay out when
    // popup is enabled below.
    row->SetActive(true);
    QVERIFY(j.isEmpty());

    popup->SetActive(true);
    QCOMPARE(j, QStringList({"popup:OnEnable", "row:OnEnable"}));
    QVERIFY(!off->activeInHierarchy());

    // A hook that deactivates its own node mid-propagation leaves it disabled exactly once.
    j.clear();
    popup->SetActive(false);
    // Re-enters SetActive while popup's activation is still passing through its children. The
    // journal must show one OnEnable and one OnDisable for row, with no second OnDisable when the
    // outer pass finishes.
    row->onEnable = [](Probe *p) { p->SetActive(false); };
    popup->SetActive(true);
    QCOMPARE(j, QStringList({"popup:OnDisable", "row:OnDisable", "popup:OnEnable", "row:OnEnable", "row:OnDisable"}));
    QVERIFY(!row->activeInHierarchy());
}

void TstSceneNode::startDeferredUntilFirstActive()
{
    QStringList j;
    Probe root(&j, "root");
    auto *popup = new Probe(&j, "popup", &root);
    new Probe(&j, "child", popup);
    popup->SetActive(false);
    SceneNode::StartScene(&root);
    j.clear();

    popup->SetActive(true);
    // The whole branch is enabled before any Start runs, so a Start can count on its children
    // being enabled.
    QCOMPARE(j, QStringList({"popup:OnEnable", "child:OnEnable", "popup:Start", "child:Start"}));
    j.clear();
    popup->SetActive(false);
    popup->SetActive(true);
    // No Start this time: it runs once in a node's life, while OnEnable and OnDisable repeat.
    QCOMPARE(j, QStringList({"popup:OnDisable", "child:OnDisable", "popup:OnEnable", "child:OnEnable"}));
}

void TstSceneNode::instantiateInStartedScene()
{
    QStringList j;
    Probe root(&j, "root");
    auto *list = new Probe(&j, "list", &root);

    // Before the scene starts, an instantiated node waits for StartScene.
    auto *early = SceneNode::Instantiate<Probe>(list, &j, QString("early"));
    QVERIFY(early);
    QVERIFY(j.isEmpty());
    SceneNode::StartScene(&root);
    j.clear();

    auto *row = SceneNode::Instantiate<Probe>(list, &j, QString("row"));
    QCOMPARE(row->ParentNode(), list);
    // All three hooks have run by the time Instantiate returns, because the scene is started and
    // list is active.
    QCOMPARE(j, QStringList({"row:Awake", "row:OnEnable", "row:Start"}));

    j.clear();
    list->SetActive(false);
    auto *hiddenRow = SceneNode::Instantiate<Probe>(list, &j, QString("hiddenRow"));
    // Under an inactive parent the new node only wakes; OnEnable and Start are left out. That
    // early gets OnDisable shows that StartScene had brought it alive.
    QCOMPARE(j, QStringList({"list:OnDisable", "early:OnDisable", "row:OnDisable", "hiddenRow:Awake"}));
    QVERIFY(!hiddenRow->activeInHierarchy());
    QCOMPARE(list->ChildNodes(), QList<SceneNode *>({early, row, hiddenRow}));
}

void TstSceneNode::destroyRunsDisableAndEndsTasks()
{
    Platform::VirtualScheduler scheduler;
    QStringList j;
    Probe root(&j, "root");
    auto *row = new Probe(&j, "row", &root);
    auto *button = new Probe(&j, "button", row);
    auto *off = new Probe(&j, "off", row);
    off->SetActive(false);
    SceneNode::StartScene(&root);
    j.clear();

    int ran = 0;
    auto task = scheduler.After(
        0.1, [&] { ++ran; }, button);
    // A plain object below a destroyed node ends with it, although the deferred deletion has not reached it yet.
    auto *helper = new QObject(new QObject(button));
    auto helperTask = scheduler.After(
        0.1, [&] { ++ran; }, helper);
    auto helperNext = scheduler.NextFrame([&] { ++ran; }, helper);
    // A QPointer turns null when its object is deleted, which separates being marked destroyed
    // from being freed.
    QPointer<Probe> guardRow(row), guardButton(button);
    row->Destroy();
    // Checked straight after Destroy, while the objects still exist: the tasks end with the call
    // itself and not with the later deletion.
    QCOMPARE(scheduler.PendingTaskCount(), 0);
    // The active nodes are disabled first, then every node gets OnDestroy. off was woken but never
    // enabled, so it has an OnDestroy without an OnDisable.
    QCOMPARE(j,
             QStringList({"row:OnDisable", "button:OnDisable", "row:OnDestroy", "button:OnDestroy", "off:OnDestroy"}));
    QVERIFY(row->IsDestroyed() && button->IsDestroyed());
    QVERIFY(!button->activeInHierarchy());
    QVERIFY(root.ChildNodes().isEmpty());
    QVERIFY(guardRow);  // deletion is deferred to the end of the frame

    j.clear();
    // Until the deletion arrives, callers may still hold the node; further calls on it do nothing.
    row->Destroy();
    row->SetActive(false);
    QVERIFY(j.isEmpty());

    // Goes past the 0.1 s due time, so a surviving task would have run. By its end the deferred
    // deletions have been carried out too.
    scheduler.Advance(0.2);
    QCOMPARE(ran, 0);
    QVERIFY(!task.IsPending());
    QVERIFY(!helperTask.IsPending());
    QVERIFY(!helperNext.IsPending());
    QVERIFY(!guardRow);
    QVERIFY(!guardButton);
}

void TstSceneNode::destroyDuringAwake()
{
    QStringList j;
    Probe root(&j, "root");
    SceneNode::StartScene(&root);
    auto *made = SceneNode::Instantiate<Probe>(&root, &j, QString("selfish"));
    QVERIFY(made);
    j.clear();

    // A node that destroys itself while coming alive: Instantiate reports it gone, its children never start.
    struct Selfish : Probe {
        // The child is added and the callback set in the constructor, so both are in place before
        // Instantiate wakes the node.
        Selfish(QStringList *j) : Probe(j, "dup")
        {
            new Probe(j, "dupChild", this);
            onAwake = [](Probe *p) { p->Destroy(); };
        }
    };
    QCOMPARE(SceneNode::Instantiate<Selfish>(&root, &j), nullptr);
    // The node was destroyed before it was enabled, so it has no OnEnable or OnDisable. dupChild
    // was never woken and therefore gets no OnDestroy either.
    QCOMPARE(j, QStringList({"dup:Awake", "dup:OnDestroy"}));
    QCOMPARE(root.ChildNodes(), QList<SceneNode *>({made}));
    const int before = Probe::alive;
    // No event loop runs here, so the deferred deletions are delivered by hand. The count before
    // this line still includes both objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(Probe::alive, before - 2);  // the node and its child
}

void TstSceneNode::reparenting()
{
    QStringList j;
    Probe started(&j, "started");
    auto *hiddenParent = new Probe(&j, "hiddenParent", &started);
    hiddenParent->SetActive(false);
    SceneNode::StartScene(&started);
    Probe loose(&j, "loose");
    // With loose inactive, moved is woken by its scene's start but neither enabled nor started.
    loose.SetActive(false);
    auto *moved = new Probe(&j, "moved");
    moved->setParent(&loose);
    SceneNode::StartScene(&loose);
    j.clear();

    moved->SetParentNode(&started);
    // Enabled and started for the first time under an active parent, without a second Awake.
    QCOMPARE(j, QStringList({"moved:OnEnable", "moved:Start"}));
    j.clear();
    moved->SetParentNode(hiddenParent);
    // Moving below an inactive parent disables the node but leaves its own flag on.
    QCOMPARE(j, QStringList({"moved:OnDisable"}));
    QVERIFY(moved->activeSelf() && !moved->activeInHierarchy());
}

void TstSceneNode::ancestorLookup()
{
    QStringList j;
    Screen screen(&j, "screen");
    auto *panel = new Probe(&j, "panel", &screen);
    auto *popup = new Probe(&j, "popup", panel);
    QCOMPARE(popup->GetComponentInParent<Screen>(), &screen);
    // GetComponentInParent begins with the node itself, while FindAncestor in the next line begins
    // with its parent and so finds panel.
    QCOMPARE(popup->GetComponentInParent<Probe>(), popup);
    QCOMPARE(popup->FindAncestor<Probe>(), panel);
    QCOMPARE(screen.FindAncestor<Screen>(), nullptr);
    QCOMPARE(screen.GetComponentInChildren<Screen>(), &screen);
    // The search downwards does not look at parents: panel lies inside a Screen but contains none.
    QCOMPARE(panel->GetComponentInChildren<Screen>(), nullptr);
}

// No GUI is needed, since hooks are driven by direct calls and time by the virtual scheduler.
QTEST_GUILESS_MAIN(TstSceneNode)
#include "tst_scenenode.moc"
