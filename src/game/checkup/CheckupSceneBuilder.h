#pragma once

// "Hospital": the chosen customer in the exam chair, the instrument bar with its two
// stages, the medical record, the cardiograph, the cotton pad's bar, the tutorial hand.
void BuildHospitalScene();
