// SPDX-License-Identifier: Apache-2.0
#include "platform/Scheduler.h"

#include "platform/SceneNode.h"

namespace Platform {

namespace {
Scheduler *g_current = nullptr;
}

Scheduler::~Scheduler()
{
    if (g_current == this)
        g_current = nullptr;
}

Scheduler *Scheduler::Current()
{
    return g_current;
}

double Scheduler::CurrentNow()
{
    return g_current ? g_current->Now() : 0.0;
}

void Scheduler::SetCurrent(Scheduler *scheduler)
{
    g_current = scheduler;
}

bool Scheduler::OwnerAlive(const QPointer<QObject> &owner, bool hadOwner)
{
    if (!hadOwner)
        return true;
    if (!owner)
        return false;
    // A destroyed node's deletion may be deferred; its tasks end at once all the same.
    for (const QObject *o = owner.data(); o; o = o->parent()) {
        if (auto *node = qobject_cast<const SceneNode *>(o)) {
            if (node->IsDestroyed())
                return false;
        }
    }
    return true;
}

}  // namespace Platform
