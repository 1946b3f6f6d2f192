#pragma once
#include <array>

// The four customers' names, by model number, as the carousel and the home screen show them.
inline constexpr std::array<const char*, 4> kCustomerNames{"Mia", "Leo", "Zara", "Sam"};
