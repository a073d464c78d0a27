/*
 * Each time the component is enabled, its object is marked to outlive scene loads.
 */
#include "core/CoroutineHost.h"

#include "platform/engine/GameObject.h"

namespace bingo {

void CoroutineHost::OnEnable() { GetGameObject().KeepAcrossLoads(); }

}  // namespace bingo
