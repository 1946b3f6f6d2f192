#pragma once

// What a salon tool reports to the controller when its part of a phase is done. The
// controller alone turns a report into the next phase.
enum class SalonEvent {
    StencilPressed,   // a press on the stencil paper while it may be pressed on
    StencilRubbedOn,  // the press bar is full: the stencil is on the skin
    PeelStarted,      // a press on the applied paper: the peel may begin
    StencilPeeled,    // the paper came off
    FirstPassTraced,  // the machine has traced the whole stencil
    BloodWiped,       // the blood cotton's wipe is over
    LaserOn,          // the laser is dragged: the erased test runs
    LaserOff,         // the laser is let go
    TattooErased,     // the erased test found no ink left
    FluidSoaked,      // the fluid cotton's job is over: the laser comes
    CreamOn,          // the cream lies on the tattoo
    CreamRubbedIn,    // the cloth's bar is full
    ClothDone,        // the cloth's closing animation is over: removal is complete
};
