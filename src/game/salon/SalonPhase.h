#pragma once

// Where one visit of the salon stands. The numbers are the ones the salon's rules count
// in: 0 to 9 carry one tattoo from the design menu to the colouring, 10 and above take it
// off again (13 is never entered, so "before CreamOn" reads as "at most 13"). The salon's
// controller is the only one that changes it; the tools read it and report what they did.
enum class SalonPhase : int {
    ChoosingDesign = 0,   // the design strip is up
    StencilShown = 1,     // the tutorial hand shows where to press
    Touched = 2,          // the first touch came; pressing the stencil on may begin
    Pressing = 3,         // the stencil paper is being rubbed on
    Applied = 4,          // the stencil is on; the hand shows the peel
    Peeling = 5,          // the paper's corner follows the finger
    PeeledOff = 6,        // the paper comes away under effects, input blocked
    FirstPass = 7,        // the machine traces the stencil, then the blood is wiped
    PreparingColour = 8,  // the paint canvas is laid over the stencil
    Colouring = 9,        // inks; the Next and erase buttons are shown
    RemovalStarted = 10,  // the fluid cotton is offered
    Laser = 11,           // the laser erases the ink
    Erased = 12,          // cream and cloth are offered
    CreamOn = 14,         // the cloth may rub it in
    RemovalDone = 15,     // the cream is rubbed in; the erase button offers a fresh salon
};

// The rules' number of a phase, for logs and reports.
constexpr int PhaseNumber(SalonPhase phase) { return static_cast<int>(phase); }
