#pragma once
#include <algorithm>
#include <initializer_list>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace salon {

// Slides the salon's tool bar in with only the tools of `shownChildren` among its
// children 1 to 4 (1 fluid cotton, 2 cream, 3 cloth, 4 blood cotton).
inline void ShowTools(engine::Animator& bar, std::initializer_list<int> shownChildren) {
    bar.gameObject().SetActive(true);
    bar.SetBool("bShow", true);
    engine::Transform& tools = bar.transform();
    for (int child = 1; child <= 4 && child < tools.childCount(); ++child)
        tools.GetChild(child)->gameObject().SetActive(std::find(shownChildren.begin(), shownChildren.end(), child) !=
                                                      shownChildren.end());
}

}  // namespace salon
