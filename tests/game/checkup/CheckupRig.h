#pragma once
// The check-up scene with a player's hands: drag an instrument so that its working point
// lands on its target, rub, tap, and the exams done one after another.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/GameWorld.h"
#include "game/checkup/HospitalScene.h"
#include "game/checkup/Instrument.h"
#include "game/state/GameData.h"

namespace checkuptest {

inline const std::string kBar = "Canvas/Menus/BottomButtonsHolder/";

struct Checkup : gametest::GameWorld {
    explicit Checkup(int model = 0) {
        GameData::selectedModel = model;
        Enter();
    }
    // A world that reaches the check-up through the game itself: call Arrived() once there.
    struct FromBoot {};
    explicit Checkup(FromBoot) {}

    // Loads the check-up and waits past its first second, when input is released.
    void Enter() {
        LoadScene("Hospital");
        Arrived();
    }
    void Arrived() {
        for (const char* slot : {"ButtonBloodPressure", "ButtonStethoscope", "ButtonThermometer", "ButtonCotton",
                                 "ButtonInjection"})
            tools_[slot] = FindTool(slot);
        Advance(1.1f);
    }

    HospitalScene& hospital() { return *engine::World::FindObjectOfType<HospitalScene>(); }
    // The instrument of a slot, wherever it is now.
    Instrument& Tool(const std::string& slot) { return *tools_.at(slot); }
    engine::SceneObject& SlotObject(const std::string& slot) { return Tool(slot).gameObject(); }

    // Presses the instrument in its slot and drags it until its working point is over its
    // target (or `miss` pixels beside it); the pointer stays down.
    void DragOnto(const std::string& slot, engine::Vector2 miss = {}, float seconds = 0.4f) {
        engine::SceneObject& obj = SlotObject(slot);
        Press(ScreenPointOf(obj));
        Instrument& tool = *obj.GetComponent<Instrument>();
        const engine::Vector2 grip = ScreenPointOf(obj) - ScreenPointOf(tool.TestPoint->gameObject());
        DragTo(ScreenPointOf(tool.Target()->gameObject()) + grip + miss, seconds);
    }

    // Drags onto the target, waits for the snap and lets go.
    void SnapOn(const std::string& slot) {
        DragOnto(slot);
        ASSERT_TRUE(AdvanceUntil([&] { return Tool(slot).bSnapToTarget; }, 2)) << slot << " did not snap";
        Release();
    }

    // Small moves on the spot, one a frame, for `seconds`.
    void Rub(float seconds) {
        for (float t = 0; t < seconds; t += frameSeconds()) {
            rubSide_ = -rubSide_;
            DragTo(engine::Vector2(engine::Input::mousePosition()) + engine::Vector2{rubSide_, 0}, frameSeconds());
        }
    }

    // A press somewhere on the screen that is not a button.
    void TapAnywhere() { Tap({600, 900}); }

    void BloodPressureExam() {
        SnapOn("ButtonBloodPressure");
        Instrument& cuff = Tool("ButtonBloodPressure");
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(AdvanceUntil([&] { return cuff.bTestFP; }, 2)) << "tap " << i;
            TapAnywhere();
        }
        ASSERT_TRUE(AdvanceUntil([&] { return hospital().bBloodPressureOK; }, 4));
    }
    void HeartExam() {
        SnapOn("ButtonStethoscope");
        ASSERT_TRUE(AdvanceUntil([&] { return hospital().bHeartOK; }, 5));
    }
    void TemperatureExam() {
        SnapOn("ButtonThermometer");
        ASSERT_TRUE(AdvanceUntil([&] { return hospital().bTemperatureOK; }, 6));
    }
    void Exam(int exam) {
        if (exam == 1) BloodPressureExam();
        if (exam == 2) HeartExam();
        if (exam == 3) TemperatureExam();
        Advance(0.5f);  // the bar slides back in
    }

    // Soaks the pad from its bottle and rubs it over the target until the exam ends.
    void CottonExam() {
        Tap(ScreenPointOf(SlotObject("ButtonCotton")));
        ASSERT_TRUE(AdvanceUntil([&] { return Tool("ButtonCotton").bCottonEnabled; }, 3));
        Advance(0.1f);
        DragOnto("ButtonCotton");
        Advance(0.4f);
        for (int i = 0; i < 80 && !hospital().bCottonOK; ++i) Rub(0.1f);
        Release();
        ASSERT_TRUE(hospital().bCottonOK);
        Advance(0.5f);
    }
    void InjectionExam() {
        SnapOn("ButtonInjection");
        ASSERT_TRUE(AdvanceUntil([&] { return hospital().bInjectionOK; }, 5));
    }
    // Exams 1 to 3 and the swap to the second stage.
    void FirstStage() {
        for (int exam : {1, 2, 3}) Exam(exam);
        ASSERT_TRUE(AdvanceUntil([&] { return Find(kBar + "ButtonCotton") != nullptr; }, 3));
        Advance(0.5f);
    }

    bool Shown(const std::string& path) { return Find(path) != nullptr; }

private:
    // Every slot is in the scene, hidden or not.
    Instrument* FindTool(const std::string& slot) {
        engine::Transform* t = Find("Canvas/Menus/BottomButtonsHolder")->transform().Find(slot + "/Instrument");
        return t ? t->gameObject().GetComponent<Instrument>() : nullptr;
    }
    std::map<std::string, engine::Ref<Instrument>> tools_;
    float rubSide_ = 3;  // back and forth on the spot
};

}  // namespace checkuptest
