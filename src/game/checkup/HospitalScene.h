#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Image;
class SceneObject;
}  // namespace engine

class Instrument;

// The check-up's controller, on the main camera: the chosen customer in the chair, one
// flag per exam, the medical record with its check marks, the two stages of instrument
// buttons, and the way on to the body-place choice. Each instrument reports the end of
// its exam through ExamOver; the controller does not watch them.
class HospitalScene : public engine::Behaviour {
public:
    bool bBloodPressureOK = false;  // exam 1
    bool bHeartOK = false;          // exam 2
    bool bTemperatureOK = false;    // exam 3
    bool bCottonOK = false;         // exam 4; unlocks the injection
    bool bInjectionOK = false;      // exam 5
    // 1-3 hold the first-stage instruments, 4-5 the cotton pad and the injection.
    engine::Ref<engine::SceneObject> ButtonExam1, ButtonExam2, ButtonExam3, ButtonExam4, ButtonExam5;
    engine::Ref<engine::SceneObject> ButtonNext;
    engine::Ref<engine::Animator> ButtonsHolderAnim;  // the instrument bar, bool "bShow"
    engine::Ref<engine::Animator> MedicalRecord;      // "MedicalRecordShow" / "MedicalRecordHide"
    std::vector<engine::Ref<engine::SceneObject>> ExamCheck;  // entry n-1: the mark of exam n
    bool bSecondExam = false;
    bool bModelMan = true;
    std::vector<engine::Ref<engine::SceneObject>> Characters;  // one figure per customer
    engine::Ref<engine::SceneObject> activeCharacter;
    engine::Ref<engine::Image> MouthOpen;  // shown while the thermometer or the injection works
    engine::Ref<engine::SceneObject> PupUpMoreGames;
    // The object carrying the popup manager, which opens the popup on "ShowPopUpMenu".
    engine::Ref<engine::SceneObject> menuManager;
    engine::Ref<engine::Animator> tutorialHand;  // the hint hand, shared with the instruments
    std::vector<engine::Ref<Instrument>> Instruments;  // all five, wherever they are

    HospitalScene();
    void Awake() override;
    void Start() override;

    void ExamOver(int exam);
    // While no instrument is in use: the line for the tray, and the hint hand on the
    // instrument to take next; nothing once every exam is done.
    void ShowTrayHint();
    void ButtonHomeClicked();
    void ButtonNextClicked();
    void ButtonMoreGamesClicked();
    void FreezeTime();
    void UnfreezeTime();

    static constexpr float kRecordSeconds = 1.5f;

private:
    engine::Routine CheckExamOK(int exam);
    engine::Routine ChangeButtons();
    engine::Routine AllExamsCompleted();
    engine::Routine LoadNext();
    void SetBarShown(bool shown);
    bool bRecordShown_ = false;  // the record is down with a new mark
};
