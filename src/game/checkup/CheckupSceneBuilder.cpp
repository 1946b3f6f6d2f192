/*
 * Builds the check-up scene in code: the customers, the instrument bar, the medical record, the
 * tutorial hand and the five instruments. The upper half makes animator controllers, whose clips
 * address children by name and fire events that AnimationEvents relays. The lower half makes the
 * objects those clips move, so child names, starting positions and clip keys have to agree.
 * BuildHospitalScene runs the parts in order, gathers the shared objects in a Rig and hands
 * references to the HospitalScene on the camera. The instruments come last because they need
 * everything in the Rig.
 */
#include "game/checkup/CheckupSceneBuilder.h"

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/checkup/AnimationEvents.h"
#include "game/checkup/HospitalScene.h"
#include "game/checkup/Instrument.h"
#include "game/kit/SceneKit.h"
#include "game/state/BlockClicks.h"
#include "game/state/StateSceneBuilder.h"
#include "game/widgets/ContinuousScaleAnimation.h"
#include "game/widgets/ProgressBar.h"

using namespace engine;

namespace {

// The figures stand in the middle of the screen; points on the body are canvas units
// from the screen centre. Men are drawn broader, so their arm lies further out.
constexpr Vector2 kFigureAt{0, -10};
// Filled by position in the two constants below, so reordering the fields would swap the points
// without an error. A negative x lies left of the centre: the man's upper arm at -158 is 16 units
// further out than the woman's at -142.
struct BodyPoints {
    Vector2 upperArm, chest, mouth, innerElbow;
};
constexpr BodyPoints kWoman{{-142, -40}, {52, -35}, {0, 150}, {-166, -128}};
constexpr BodyPoints kMan{{-158, -40}, {58, -35}, {0, 150}, {-182, -128}};
// Added to kFigureAt this gives {0, 150}, the mouth point of both BodyPoints. Moving the figure or
// the overlay means moving those points too, or the thermometer would aim beside the mouth.
constexpr Vector2 kMouthOverlayAt{0, 160};  // in the figure, from its centre

// The bar is built at kBarShown and its clips run between these two points, so a change here moves
// all of them together. Only the overshoot in SlideIn, y -530, is a number of its own.
constexpr Vector2 kBarShown{0, -545};
constexpr Vector2 kBarHidden{0, -860};

// ---- animation ----------------------------------------------------------------------

std::shared_ptr<AnimatorController> BarController() {
    // Rises 15 units past its resting place by 0.25 seconds, then settles back to -545.
    auto in = AnimationClip::Create("SlideIn", 0.35f);
    in->AnchoredPosition("", {{0, kBarHidden}, {0.25f, {0, -530}}, {0.35f, kBarShown}});
    auto out = AnimationClip::Create("SlideOut", 0.3f);
    out->AnchoredPosition("", {{0, kBarShown}, {0.3f, kBarHidden}});
    // In place from the start, so that each instrument's first resting place is its slot.
    auto shown = AnimationClip::Create("Shown", 0.1f);
    shown->AnchoredPosition("", {{0, kBarShown}});
    // bShow starts true, so the bar stays in Shown until it is cleared. After that the machine
    // moves only between SlideOut and SlideIn and does not come back to Shown, which is why
    // SlideIn must end exactly at kBarShown.
    return AnimatorControllerBuilder()
        .Bool("bShow", true)
        .State("Shown", shown)
        .State("SlideIn", in)
        .State("SlideOut", out)
        .Transition("Shown", "SlideOut").When("bShow", false)
        .Transition("SlideOut", "SlideIn").When("bShow", true)
        .Transition("SlideIn", "SlideOut").When("bShow", false)
        .Build();
}

// The record falls 18 units too far and springs back: with a resting y of 458 it goes from 900 to
// 440 and then up to 458. No transition leads into the show or hide state, so both have to be
// played by name.
std::shared_ptr<AnimatorController> RecordController(Vector2 shown) {
    // Just above a 9:16 screen, where it slides from and to; hidden, it waits far above
    // every screen (a taller one would show its foot at `away`).
    const Vector2 away{shown.x, 900};
    const Vector2 parked{shown.x, 4000};
    auto hidden = AnimationClip::Create("Hidden", 0.1f);
    hidden->AnchoredPosition("", {{0, parked}});
    auto show = AnimationClip::Create("MedicalRecordShow", 0.4f);
    show->AnchoredPosition("", {{0, away}, {0.28f, {shown.x, shown.y - 18}}, {0.4f, shown}});
    auto hide = AnimationClip::Create("MedicalRecordHide", 0.3f);
    hide->AnchoredPosition("", {{0, shown}, {0.3f, away}});
    // The exit time of 1 lets the hide clip run to its end before Hidden moves the record to y
    // 4000. Leaving earlier would make it vanish in the middle of its slide.
    return AnimatorControllerBuilder()
        .State("Hidden", hidden)
        .State("MedicalRecordShow", show)
        .State("MedicalRecordHide", hide)
        .Transition("MedicalRecordHide", "Hidden")
        .ExitTime(1)
        .Build();
}

// The clips move and switch the child "Hand", never the animated object itself, so that object can
// be placed on a target without the animation pulling it away.
std::shared_ptr<AnimatorController> HandController() {
    auto hidden = AnimationClip::Create("default", 0.1f);
    hidden->Active("Hand", {{0, false}});
    auto pointer = AnimationClip::Create("HandPointer", 0.8f);
    pointer->Active("Hand", {{0, true}})
        .Scale("Hand", {{0, {1, 1, 1}}, {0.3f, {0.85f, 0.85f, 1}}, {0.45f, {1, 1, 1}}, {0.8f, {1, 1, 1}}});
    auto circle = AnimationClip::Create("Circle", 1.2f);
    // The four points lie 30 units around {40, -90}. The last key repeats the first, so the loop
    // closes without a jump, and both equal the place where BuildTutorialHand puts the hand.
    circle->Active("Hand", {{0, true}})
        .AnchoredPosition("Hand", {{0, {40, -60}}, {0.3f, {70, -90}}, {0.6f, {40, -120}}, {0.9f, {10, -90}},
                                   {1.2f, {40, -60}}});
    return AnimatorControllerBuilder()
        .State("default", hidden)
        .State("HandPointer", pointer).Loop()
        .State("Circle", circle).Loop()
        .Build();
}

// An instrument's own states; the first, "Idle", poses nothing.
AnimatorControllerBuilder InstrumentStates() {
    // Returned by value, so each caller adds its clips to a builder of its own. These states get
    // no transitions, so a clip starts only when it is played by name.
    AnimatorControllerBuilder b;
    b.State("Idle", nullptr);
    return b;
}

// The end clip begins with the values the pump clip finishes on, needle at -95 and scale {1.02,
// 1.04}, so the two join without a jump; change them in pairs. An empty path means the cuff
// itself, and "Gauge/Needle" follows the child names given in BuildInstruments. The first event
// reports the finger press, the second the end of exam 1.
std::shared_ptr<AnimatorController> CuffController() {
    auto pump = AnimationClip::Create("BloodPressureActive", 0.9f);
    pump->Scale("Bulb", {{0, {1, 1, 1}}, {0.15f, {0.78f, 0.86f, 1}}, {0.3f, {1, 1, 1}}, {0.45f, {0.78f, 0.86f, 1}},
                         {0.6f, {1, 1, 1}}})
        .RotationZ("Gauge/Needle", {{0, 0.f}, {0.6f, -150.f}, {0.9f, -95.f}})
        .Scale("", {{0, {1, 1, 1}}, {0.3f, {1.04f, 1.08f, 1}}, {0.9f, {1.02f, 1.04f, 1}}})
        .Event(0.9f, "AnimBloodPressureFingerPress");
    auto end = AnimationClip::Create("BloodPressureEnd", 1.8f);
    end->Scale("Bulb", {{0, {1, 1, 1}}, {0.15f, {0.78f, 0.86f, 1}}, {0.3f, {1, 1, 1}}})
        .RotationZ("Gauge/Needle", {{0, -95.f}, {0.4f, -200.f}, {1.6f, 0.f}})
        .Scale("", {{0, {1.02f, 1.04f, 1}}, {0.4f, {1.08f, 1.12f, 1}}, {1.6f, {1, 1, 1}}})
        .Event(1.8f, "AnimBloodPressureEnd");
    return InstrumentStates().State("BloodPressureActive", pump).State("BloodPressureEnd", end).Build();
}

// Three beats, 0.9 seconds apart, with peaks at 0.2, 1.1 and 2.0. The event sits on the last
// frame, so the exam ends only after the whole clip has played.
std::shared_ptr<AnimatorController> StethoscopeController() {
    auto listen = AnimationClip::Create("StethoscopeAnim", 2.8f);
    listen->Scale("ChestPiece", {{0, {1, 1, 1}},     {0.2f, {1.12f, 1.12f, 1}}, {0.4f, {1, 1, 1}},
                                 {0.9f, {1, 1, 1}},  {1.1f, {1.12f, 1.12f, 1}}, {1.3f, {1, 1, 1}},
                                 {1.8f, {1, 1, 1}},  {2.0f, {1.12f, 1.12f, 1}}, {2.2f, {1, 1, 1}}})
        .Event(2.8f, "AnimStethoscopeEnd");
    return InstrumentStates().State("StethoscopeAnim", listen).Build();
}

// Three sweeps of one second each. The blip jumps back from x 70 to -70 within 0.01 seconds, too
// short to be seen as movement. The heart is largest at 0.32, 1.32 and 2.32, the moments of the
// blip's upward spike, so the two tracks must be retimed together. The closing event hides the
// monitor.
std::shared_ptr<AnimatorController> CardiographController() {
    auto hidden = AnimationClip::Create("Idle", 0.1f);
    auto beat = AnimationClip::Create("cardiograph", 3.0f);
    beat->AnchoredPosition("Screen/Blip", {{0, {-70, 0}},  {0.25f, {-30, 0}}, {0.32f, {-18, 36}}, {0.4f, {-8, -26}},
                                           {0.48f, {2, 0}}, {1.0f, {70, 0}},  {1.01f, {-70, 0}},  {1.25f, {-30, 0}},
                                           {1.32f, {-18, 36}}, {1.4f, {-8, -26}}, {1.48f, {2, 0}}, {2.0f, {70, 0}},
                                           {2.01f, {-70, 0}}, {2.25f, {-30, 0}}, {2.32f, {-18, 36}}, {2.4f, {-8, -26}},
                                           {2.48f, {2, 0}}, {3.0f, {70, 0}}})
        .Scale("Heart", {{0, {1, 1, 1}},    {0.32f, {1.3f, 1.3f, 1}}, {0.5f, {1, 1, 1}}, {1.32f, {1.3f, 1.3f, 1}},
                         {1.5f, {1, 1, 1}}, {2.32f, {1.3f, 1.3f, 1}}, {2.5f, {1, 1, 1}}})
        .Event(3.0f, "AnimCardiograph");
    return AnimatorControllerBuilder().State("Idle", hidden).State("cardiograph", beat).Build();
}

// The display lights up first, and the event at 0.2 starts the flickering digits. They settle
// about 1.1 seconds later, near 1.3, which leaves roughly two seconds to read the result before
// the exam ends at 3.4. The first colour is the one the display is built with.
std::shared_ptr<AnimatorController> ThermometerController() {
    auto measure = AnimationClip::Create("ThermometerActive", 3.4f);
    measure->GraphicColor("Display", {{0, Color::FromHex(0x2E1A3B)}, {0.2f, Color::FromHex(0x1C8A82)}})
        .Event(0.2f, "AnimThermometerIndicatorOn")
        .Event(3.4f, "AnimThermometerEnd");
    return InstrumentStates().State("ThermometerActive", measure).Build();
}

// The tracks tell one story and depend on each other's times: the bottle is tipped by 0.45, the
// drop falls from 0.55 to 1.0, and the wet look fades in from 1.0 to 1.3, once the drop has
// landed. The second clear key at 1.0 holds the fade back; without it the pad would start to look
// wet at time 0.
std::shared_ptr<AnimatorController> CottonController() {
    auto soak = AnimationClip::Create("CottonBottle", 1.7f);
    soak->Active("Bottle", {{0, true}, {1.5f, false}})
        .AnchoredPosition("Bottle", {{0, {90, 190}}, {0.4f, {37, 125}}, {1.2f, {37, 125}}, {1.5f, {90, 200}}})
        .RotationZ("Bottle", {{0, 0.f}, {0.45f, 150.f}, {1.15f, 150.f}, {1.45f, 0.f}})
        .Active("Drop", {{0, false}, {0.55f, true}, {1.0f, false}})
        .AnchoredPosition("Drop", {{0.55f, {0, 58}}, {1.0f, {0, 8}}})
        .GraphicColor("Wet", {{0, Color::clear()}, {1.0f, Color::clear()}, {1.3f, Color::white()}})
        .Event(1.7f, "AnimDropFromBottleEnd");
    // Swells to 1.2, then shrinks to a tenth, and only then reports the end of exam 4.
    auto done = AnimationClip::Create("CottonEnd", 0.7f);
    done->Scale("", {{0, {1, 1, 1}}, {0.2f, {1.2f, 1.2f, 1}}, {0.7f, {0.1f, 0.1f, 1}}})
        .Event(0.7f, "AnimCottonEnd");
    return InstrumentStates().State("CottonBottle", soak).State("CottonEnd", done).Build();
}

// Plunger and liquid share the keys 0.5 and 1.9, so the level sinks in step with the push. The
// sparkles follow 0.05 seconds after the plunger stops, and the exam ends 0.65 seconds after them,
// leaving time to see the burst.
std::shared_ptr<AnimatorController> InjectionController() {
    auto inject = AnimationClip::Create("Injection2", 2.6f);
    inject->AnchoredPosition("Plunger", {{0, {0, 64}}, {0.5f, {0, 64}}, {1.9f, {0, 8}}})
        .Scale("Liquid", {{0, {1, 1, 1}}, {0.5f, {1, 1, 1}}, {1.9f, {1, 0.08f, 1}}})
        .Event(1.95f, "StartParticles")
        .Event(2.6f, "AnimInjectionEnd");
    return InstrumentStates().State("Injection2", inject).Build();
}

// ---- pieces -------------------------------------------------------------------------

// A plain quad of one colour, with no picture.
Image& Quad(Transform& parent, const std::string& name, Vector2 at, Vector2 size, Color color) {
    Image& image = kit::Rect(parent, name, at, size).gameObject().AddComponent<Image>();
    image.color = color;
    image.raycastTarget = false;
    return image;
}

// A burst of sparkles in canvas units, played when its object shows or when asked.
ParticleSystem& Sparkles(Transform& parent, Vector2 at, bool bOnShow) {
    // The syringe's burst passes false and waits for the StartParticles event, which searches the
    // animated object's children; the system must therefore lie beneath the object that carries
    // AnimationEvents.
    ParticleSystem& sparkles = kit::Rect(parent, "Sparkles", at, {10, 10}).gameObject().AddComponent<ParticleSystem>();
    sparkles.burstCount = 26;
    sparkles.speed = {140, 320};
    sparkles.size = {14, 34};
    sparkles.gravity = 380;
    sparkles.lifetime = {0.5f, 0.9f};
    sparkles.bPlayOnAwake = bOnShow;
    return sparkles;
}

// Has no image: it only marks a position, for other code to read.
RectTransform& PointAt(Transform& parent, const std::string& name, Vector2 at) {
    return kit::Rect(parent, name, at, {10, 10});
}

// Pictures made here let touches through, so an icon or badge lying on a control does not block
// it. DragItem switches this back on for the graphic the player holds.
Image& Part(Transform& parent, const std::string& name, const char* sprite, Vector2 at, Vector2 size = {}) {
    Image& image = kit::Image(parent, name, sprite, at, size);
    image.raycastTarget = false;
    return image;
}

// The figures, one per customer, each with its open mouth; all hidden until the
// controller picks one.
std::vector<Ref<SceneObject>> BuildCharacters(Transform& root) {
    RectTransform& holder = kit::Stretch(root, "Characters");
    std::vector<Ref<SceneObject>> figures;
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        // The joined name is a temporary that lives until the end of this statement, long enough
        // for the call that receives its c_str().
        Image& figure = Part(holder, "Customer" + n, ("checkup/patient" + n).c_str(), kFigureAt);
        // Customers 1 and 3 get the man's mouth, 0 and 2 the other one. A figure added to the loop
        // has to be sorted here as well.
        Part(figure.transform(), "MouthOpen", i == 1 || i == 3 ? "checkup/mouth_open_man" : "checkup/mouth_open",
             kMouthOverlayAt);
        figure.gameObject().SetActive(false);
        figures.emplace_back(figure.gameObject());
    }
    return figures;
}

// Objects shared by all the instruments, borrowed and not owned. BuildHospitalScene fills them in
// as it creates them; Slot and Targets dereference them unchecked, so all four must be set before
// BuildInstruments runs.
struct Rig {
    Transform* bar = nullptr;
    Transform* activeHolder = nullptr;
    Animator* hand = nullptr;
    Transform* targets = nullptr;
};

// A slot of the bar: the button face with its done mark (first child), the icon, and the
// instrument over them, which carries the large graphic shown while it is in use.
Instrument& Slot(const Rig& rig, Instrument::Kind kind, const std::string& slotName, float x, const char* iconSprite,
                 Vector2 iconSize) {
    Image& face = Part(*rig.bar, slotName, "ui/button_round", {x, 12});
    Part(face.transform(), "Done", "checkup/done_badge", {50, 50}).gameObject().SetActive(false);
    Image& icon = Part(face.transform(), "Icon", iconSprite, {0, 8}, iconSize);
    icon.preserveAspect = true;

    RectTransform& hit = kit::Rect(face.transform(), "Instrument", {0, 0}, {140, 140});
    // A clear image draws nothing but gives the 140 by 140 area a surface for touches. The face
    // and the icon beneath it ignore them, so the press reaches the Instrument.
    Image& hitArea = hit.gameObject().AddComponent<Image>();
    hitArea.color = Color::clear();
    Instrument& instrument = hit.gameObject().AddComponent<Instrument>(kind);
    instrument.icon = icon;
    instrument.ActiveItemHolder = *rig.activeHolder;
    instrument.tutorialAnim = *rig.hand;
    // Looked up on the bar, so the bar must already have its Animator when the first slot is made;
    // BuildInstrumentBar sees to that.
    instrument.ButtonsHolderAnim = rig.bar->gameObject().GetComponent<Animator>();
    return instrument;
}

// The large graphic of an instrument: animated, with the events relay.
Image& DragItem(Instrument& instrument, const char* name, const char* sprite, Vector2 at,
                std::shared_ptr<AnimatorController> controller) {
    // Made a direct child of the instrument because AnimationEvents asks only its immediate
    // parent. With another object in between, the clip events would find no Instrument and the
    // exam would not end.
    Image& item = Part(instrument.transform(), name, sprite, at);
    item.raycastTarget = true;  // the player keeps hold of it
    Animator& animator = item.gameObject().AddComponent<Animator>();
    animator.runtimeAnimatorController = std::move(controller);
    item.gameObject().AddComponent<AnimationEvents>();
    instrument.dragItem = item.transform();
    instrument.anim = animator;
    return item;
}

// Both points are created whichever customer is showing. They lie in the full-screen targets
// holder, so the BodyPoints numbers, measured from the screen centre, can be used unchanged.
void Targets(Instrument& instrument, const Rig& rig, const std::string& name, Vector2 woman, Vector2 man) {
    instrument.TargetPoint = PointAt(*rig.targets, name + "Woman", woman);
    instrument.TargetPointMan = PointAt(*rig.targets, name + "Man", man);
}

// A child of the graphic, so it travels with it; `at` counts from the graphic's own centre, not
// from the screen's.
void WorkingPoint(Instrument& instrument, Image& item, Vector2 at) {
    instrument.TestPoint = PointAt(item.transform(), "TestPoint", at);
}

// Hands the tick back through `mark`, still hidden, so that it can be switched on when the exam is
// done.
void RecordRow(Transform& sheet, const std::string& name, const std::string& label, float y, Ref<SceneObject>& mark) {
    kit::Label(sheet, name, label, {-30, y}, {330, 50}, 30, kit::palette::Ink, TextAnchor::MiddleLeft);
    Image& box = Part(sheet, name + "Box", "checkup/check_box", {190, y});
    Image& tick = Part(box.transform(), "Check", "checkup/check_mark", {4, 6});
    tick.gameObject().SetActive(false);
    mark = tick.gameObject();
}

// The cardiograph beside the customer, shown while the stethoscope listens.
Animator& BuildCardiograph(Transform& root) {
    // "Heart" and "Screen/Blip" are the paths used in CardiographController. The screen is 160
    // wide, so the blip's run from -70 to 70 stays within it.
    Image& monitor = Part(root, "Cardiograph", "checkup/monitor", {238, 300});
    Part(monitor.transform(), "Heart", "checkup/heart", {-58, 34});
    kit::Label(monitor.transform(), "Rate", "72", {28, 36}, {90, 40}, 30, kit::palette::Cream, TextAnchor::MiddleCenter,
               true);
    RectTransform& screen = kit::Rect(monitor.transform(), "Screen", {0, -22}, {160, 70});
    Part(screen, "Trace", "checkup/trace", {0, 0});
    Part(screen, "Blip", "checkup/blip", {-70, 0});
    Animator& cardiograph = monitor.gameObject().AddComponent<Animator>();
    cardiograph.runtimeAnimatorController = CardiographController();
    monitor.gameObject().AddComponent<AnimationEvents>();
    monitor.gameObject().SetActive(false);
    return cardiograph;
}

// Header: the title and the way home.
void BuildHeader(Transform& menus, SceneObject& camera) {
    Image& banner = Part(menus, "Title", "ui/title_banner", {0, 548}, {480, 150});
    kit::Label(banner.transform(), "Text", "CHECK-UP", {0, 9}, {400, 80}, 50, kit::palette::Cream,
               TextAnchor::MiddleCenter, true);
    // The buttons name a method as text and send it to the camera, the object that carries
    // HospitalScene.
    kit::Button(menus, "ButtonHome", "checkup/button_home", {-290, 560}, camera, "ButtonHomeClicked");
    Button& more = kit::Button(menus, "ButtonMoreGames", "salon/button_round_teal", {290, 560}, camera,
                               "ButtonMoreGamesClicked");
    Part(more.transform(), "Icon", "salon/icon_more_games", {0, 5});
}

// The instrument bar, sliding out while an instrument is in use.
Transform& BuildInstrumentBar(Transform& menus, HospitalScene& hospital) {
    RectTransform& bar = kit::Rect(menus, "BottomButtonsHolder", kBarShown, {700, 200});
    Part(bar, "Tray", "checkup/tray", {0, 0});
    bar.gameObject().AddComponent<Animator>().runtimeAnimatorController = BarController();
    // The same Animator that Slot gives to each instrument, so the controller and the instruments
    // steer one bShow between them.
    hospital.ButtonsHolderAnim = bar.gameObject().GetComponent<Animator>();
    return bar;
}

// Next, pulsing and sparkling once every exam is done.
void BuildNextButton(Transform& menus, SceneObject& camera, HospitalScene& hospital) {
    Button& next = kit::Button(menus, "ButtonNext", "boot/button_ok", {0, -380}, camera, "ButtonNextClicked");
    kit::Label(next.transform(), "Label", "NEXT", {0, 11}, {240, 80}, 44, kit::palette::Cream, TextAnchor::MiddleCenter,
               true);
    ContinuousScaleAnimation& pulse = next.gameObject().AddComponent<ContinuousScaleAnimation>();
    pulse.scaleFactor = 0.05f;
    pulse.speed = 5;
    // Plays whenever the button is shown, so activating the button is enough to set off the burst.
    Sparkles(next.transform(), {0, 0}, true);
    hospital.ButtonNext = next.gameObject();
}

// The medical record, dropping in from the top with each check mark.
void BuildMedicalRecord(Transform& root, HospitalScene& hospital) {
    // Starts at the height where the slide begins and ends in RecordController.
    Image& record = Part(root, "MedicalRecord", "checkup/medical_record", {0, 900});
    kit::Label(record.transform(), "Title", "MEDICAL RECORD", {0, 112}, {440, 60}, 34, kit::palette::Cream,
               TextAnchor::MiddleCenter, true);
    // Sized before the rows are made, because RecordRow writes through references to these
    // elements. Only the first three exams have a row; the cotton pad and the injection leave no
    // mark on the record.
    hospital.ExamCheck.resize(3);
    RecordRow(record.transform(), "BloodPressure", "Blood pressure", 30, hospital.ExamCheck[0]);
    RecordRow(record.transform(), "Heart", "Heartbeat", -40, hospital.ExamCheck[1]);
    RecordRow(record.transform(), "Temperature", "Temperature", -110, hospital.ExamCheck[2]);
    Animator& recordAnim = record.gameObject().AddComponent<Animator>();
    recordAnim.runtimeAnimatorController = RecordController({0, 458});  // over the title while it shows
    hospital.MedicalRecord = recordAnim;
}

// The cotton pad's rubbing bar, on the right edge.
ProgressBar& BuildCottonProgress(Transform& root) {
    Image& track = Part(root, "CottonProgress", "checkup/progress_track", {300, -90});
    Image& fill = Quad(track.transform(), "Fill", {0, -192}, {40, 23}, Color::FromHex(0x2BB3A8));
    RectTransform& fillRect = *fill.gameObject().transformAs<RectTransform>();
    // With the pivot at the foot, a change of height extends the fill upwards instead of both
    // ways. The position is set again afterwards so that -192 is the bottom edge; the middle of
    // the 23 unit high fill then lies at -180.5.
    fillRect.SetPivot({0.5f, 0});
    fillRect.SetAnchoredPosition({0, -192});
    ProgressBar& progress = track.gameObject().AddComponent<ProgressBar>();
    progress.BarBottom = track;
    progress.BarTop = fill;
    return progress;
}

// The tutorial hand: its fingertip is the object's origin.
Animator& BuildTutorialHand(Transform& root) {
    RectTransform& over = kit::Stretch(root, "TutorialHolderOver");
    RectTransform& handRoot = kit::Rect(over, "TutorialAnim", {0, 0}, {10, 10});
    // The offset brings the fingertip to the parent's origin, so placing "TutorialAnim" on a point
    // makes the finger touch it. It is also the first key of the Circle clip; change both
    // together.
    Part(handRoot, "Hand", "checkup/hand", {40, -60});
    Animator& hand = handRoot.gameObject().AddComponent<Animator>();
    hand.runtimeAnimatorController = HandController();
    return hand;
}

// The five instruments in their slots, in the two stages of the check-up, and the exam
// buttons the controller ticks off.
void BuildInstruments(const Rig& rig, HospitalScene& hospital, Animator& cardiograph, ProgressBar& progress) {
    // Stage one: the cuff, the stethoscope, the thermometer.
    Instrument& cuff = Slot(rig, Instrument::Kind::BloodPressure,
                               "ButtonBloodPressure", -220, "checkup/icon_cuff", {120, 100});
    // Gauge and bulb hang under the cuff, so they grow with it when the clips scale the empty
    // path.
    Image& cuffItem = DragItem(cuff, "BloodPressureInstrument", "checkup/cuff_band", {0, 0}, CuffController());
    Image& gauge = Part(cuffItem.transform(), "Gauge", "checkup/gauge", {62, 50});
    Part(gauge.transform(), "Needle", "checkup/gauge_needle", {0, 0});
    Part(cuffItem.transform(), "Bulb", "checkup/bulb", {-62, -92});
    WorkingPoint(cuff, cuffItem, {0, 0});
    Targets(cuff, rig, "BloodPressure", kWoman.upperArm, kMan.upperArm);
    cuff.snapScale = 1.08f;
    // One point serves both figures, unlike the arm points above it.
    cuff.FingerPressPosition = PointAt(*rig.targets, "FingerPress", {-250, -160});

    Instrument& stethoscope = Slot(rig, Instrument::Kind::Stethoscope,
                               "ButtonStethoscope", 0, "checkup/stethoscope", {110, 110});
    Image& stethoscopeItem = DragItem(stethoscope, "Stethoscope", "checkup/stethoscope", {0, 40}, StethoscopeController());
    Part(stethoscopeItem.transform(), "ChestPiece", "checkup/chest_piece", {-50, -100});
    // The same coordinates as the chest piece, so the part that touches the customer is the part
    // that is measured. Move both together.
    WorkingPoint(stethoscope, stethoscopeItem, {-50, -100});
    Targets(stethoscope, rig, "Stethoscope", kWoman.chest, kMan.chest);
    stethoscope.CardiographAnim = cardiograph;
    stethoscope.snapScale = 1.08f;

    Instrument& thermometer = Slot(rig, Instrument::Kind::Thermometer,
                               "ButtonThermometer", 220, "checkup/thermometer", {110, 110});
    Image& thermometerItem = DragItem(thermometer, "Thermometer", "checkup/thermometer", {0, -40}, ThermometerController());
    // Must stay the first child of the thermometer, with the reading as its own first child:
    // ThermometerIndicator finds the label by index, not by name. The working point is therefore
    // added after it.
    Image& display = Quad(thermometerItem.transform(), "Display", {0, -62}, {78, 40}, Color::FromHex(0x2E1A3B));
    kit::Label(display.transform(), "Reading", "--.-", {0, 0}, {78, 40}, 28, kit::palette::Cream,
               TextAnchor::MiddleCenter, true);
    WorkingPoint(thermometer, thermometerItem, {0, 118});
    Targets(thermometer, rig, "Thermometer", kWoman.mouth, kMan.mouth);

    // Stage two: the cotton pad, then the injection.
    Instrument& cotton = Slot(rig, Instrument::Kind::CottonPad, "ButtonCotton", -110, "checkup/cotton_pad", {100, 84});
    // This badge marks the icon in the bar. The pad in the player's hand shows its soaking through
    // the "Wet" picture instead.
    Part(cotton.icon->transform(), "Soaked", "checkup/soaked_badge", {36, -30}).gameObject().SetActive(false);
    Image& pad = DragItem(cotton, "Cotton", "checkup/cotton_pad", {0, 0}, CottonController());
    // Lies exactly over the dry pad and starts fully transparent; the clip fades it to white,
    // which shows the sprite in its own colours.
    Part(pad.transform(), "Wet", "checkup/cotton_pad_wet", {0, 0}).color = Color::clear();
    Part(pad.transform(), "Bottle", "checkup/bottle", {90, 190}).gameObject().SetActive(false);
    Part(pad.transform(), "Drop", "checkup/drop", {0, 58}).gameObject().SetActive(false);
    WorkingPoint(cotton, pad, {0, 0});
    Targets(cotton, rig, "Cotton", kWoman.innerElbow, kMan.innerElbow);
    cotton.progressBar = progress;
    cotton.SnapDistance = 0.6f;

    Instrument& injection = Slot(rig, Instrument::Kind::Injection,
                               "ButtonInjection", 110, "checkup/icon_syringe", {110, 110});
    Image& syringe = DragItem(injection, "Injection", "checkup/syringe", {0, 60}, InjectionController());
    Part(syringe.transform(), "Liquid", "checkup/syringe_liquid", {0, -20});
    // The pivot at the foot makes the clip's y scale, from 1 to 0.08, drain the liquid towards the
    // needle. Find looks up the child created on the line before, so the name must match.
    syringe.transform().Find("Liquid")->gameObject().transformAs<RectTransform>()->SetPivot({0.5f, 0});
    Part(syringe.transform(), "Plunger", "checkup/plunger", {0, 64});
    WorkingPoint(injection, syringe, {0, -132});
    // At the needle's tip, like the working point, and silent until the clip's event plays it.
    Sparkles(syringe.transform(), {0, -132}, false);
    Targets(injection, rig, "Injection", kWoman.innerElbow, kMan.innerElbow);

    // The instrument is a child of the slot's face, so its parent is the button. The numbers 1 to
    // 5 are those AnimationEvents reports at the end of each exam; in the Instruments list the
    // same order starts at index 0, so exam 4 is entry 3.
    hospital.ButtonExam1 = cuff.transform().parent()->gameObject();
    hospital.ButtonExam2 = stethoscope.transform().parent()->gameObject();
    hospital.ButtonExam3 = thermometer.transform().parent()->gameObject();
    hospital.ButtonExam4 = cotton.transform().parent()->gameObject();
    hospital.ButtonExam5 = injection.transform().parent()->gameObject();
    hospital.Instruments = {cuff, stethoscope, thermometer, cotton, injection};
}

}  // namespace

// The order of the calls is also the drawing order under the canvas, later objects over earlier
// ones. The camera's HospitalScene comes first because the buttons and the builders below need it.
void BuildHospitalScene() {
    SceneObject& camera = kit::MainCamera();
    HospitalScene& hospital = camera.AddComponent<HospitalScene>();
    BuildTransitionCover();

    Canvas& canvas = kit::MainCanvas();
    Transform& root = canvas.transform();
    kit::FullScreenImage(root, "Background", "checkup/clinic_background").raycastTarget = false;
    hospital.Characters = BuildCharacters(root);

    Rig rig;
    rig.targets = &kit::Stretch(root, "Targets");
    kit::Stretch(root, "TutorialHolderUnder");
    Animator& cardiograph = BuildCardiograph(root);

    RectTransform& menus = kit::Stretch(root, "Menus");
    BuildHeader(menus, camera);
    rig.bar = &BuildInstrumentBar(menus, hospital);
    BuildNextButton(menus, camera, hospital);

    // Created after the menus, so an instrument placed here is drawn over the bar, but still under
    // the record, the progress bar and the tutorial hand.
    rig.activeHolder = &kit::Stretch(root, "ActiveItemHolder");
    BuildMedicalRecord(root, hospital);
    ProgressBar& progress = BuildCottonProgress(root);
    rig.hand = &BuildTutorialHand(root);
    // The controller and all five instruments share this single hand, so it can show only one hint
    // at a time.
    hospital.tutorialHand = *rig.hand;
    BuildInstruments(rig, hospital, cardiograph, progress);

    // What to do with the instrument in hand, over the play.
    kit::Instruction(root, {0, 430});
    // The screen's menu manager and its more-games popup are added where the menus are built.
    hospital.menuManager = canvas.gameObject();
    // Added after the other holders so that popups cover the play.
    kit::Stretch(root, "PopUps");

    canvas.gameObject().AddComponent<BlockClicks>();
    kit::BlockAll(canvas);
    kit::EventSystem();
}
