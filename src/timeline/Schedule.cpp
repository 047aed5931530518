// The schedule table and its local-time formulas.
//
// A formula (clock - S) * k subtracts in unsigned 32-bit arithmetic, takes the
// difference as an unsigned value to double, multiplies by k in double
// precision and truncates toward zero. Where k is written as a float constant
// (1.5f, 0.8f, 0.9f) its single-precision value is used, so 0.9f gives 8, not
// 9, at a difference of 10. Integer formulas wrap in 32 bits.
#include "timeline/Schedule.h"

#include <cmath>
#include <limits>

namespace {

// Truncation toward zero, saturated where the product leaves the 32-bit range
// (the schedule never gets there; the saturation keeps the cast defined).
int TruncateToInt(double value) {
  if (!(value > std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  if (!(value < std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  return static_cast<int>(value);
}

int Wrap(std::uint32_t value) { return static_cast<int>(value); }

template <ShowClock start>
int Since(ShowClock clock) {
  return Wrap(clock - start);
}

template <ShowClock start, const auto& factor>
int Scaled(ShowClock clock) {
  return TruncateToInt(static_cast<double>(clock - start) *
                       static_cast<double>(factor));
}

template <std::uint32_t times, std::uint32_t minus>
int Linear(ShowClock clock) {
  return Wrap(times * clock - minus);
}

int QuarterSince18800(ShowClock clock) { return Wrap((clock - 18800u) >> 2); }

// The factors go to the formulas by reference: not every compiler the show
// is built with takes a floating-point value as a template argument.
constexpr double kFactor1_8 = 1.8;
constexpr double kFactor1_5 = 1.5;
constexpr float kFactor1_5f = 1.5f;
constexpr float kFactor0_8f = 0.8f;
constexpr float kFactor0_9f = 0.9f;
constexpr double kTwoThirds = 2.0 / 3.0;

using O = Overlay;
constexpr StepTiming kSchedule[kStepCount] = {
    {2000, 1, nullptr, false, O::None, O::None, 0},
    {3700, 2, nullptr, false, O::None, O::None, 0},
    {6500, 3, Since<3700>, true, O::White, O::White, 2550},
    {9300, 4, Scaled<6500, kFactor1_8>, false, O::White, O::Black, 4790},
    {10500, 5, Linear<3, 27900>, false, O::White, O::Black, 3350},
    {11400, 6, Linear<2, 21000>, false, O::White, O::None, 0},
    {13000, 7, Linear<2, 22800>, false, O::White, O::None, 0},
    {14000, 8, Scaled<13000, kFactor1_5>, false, O::White, O::None, 0},
    {15500, 9, Since<14000>, false, O::White, O::None, 0},
    {16100, 10, Since<15500>, false, O::Black, O::None, 0},
    {18800, 11, Scaled<16100, kFactor1_8>, false, O::Black, O::None, 0},
    {20400, 12, QuarterSince18800, false, O::White, O::None, 0},
    {22400, 13, Since<20400>, true, O::Black, O::None, 0},
    {23400, 14, Since<22400>, false, O::Black, O::None, 0},
    {26400, 15, Scaled<23400, kFactor1_5f>, false, O::None, O::None, 0},
    {28600, 16, Scaled<26400, kFactor0_8f>, false, O::Black, O::None, 0},
    {29700, 17, Scaled<28600, kFactor0_9f>, false, O::Black, O::None, 0},
    {30850, 18, Scaled<29700, kTwoThirds>, true, O::White, O::None, 0},
    {35400, 19, Since<30850>, false, O::None, O::None, 0},
    {36900, 20, Since<35400>, false, O::Black, O::None, 0},
    {38000, kQuitStep, Since<36900>, false, O::White, O::None, 0},
    {std::numeric_limits<ShowClock>::max(), kQuitStep, nullptr, false, O::None,
     O::None, 0},
};

constexpr SceneStep kSceneSteps[kSceneStepCount] = {
    {"data\\meczet.3d", nullptr, true},
    {"data\\tuba.3d", nullptr, false},
    {"data\\pomnik.3d", nullptr, true},
    {"data\\kolumny.3d", nullptr, true},
    {"data\\walec.3d", nullptr, true},
    {"data\\wieza.3d", nullptr, true},
    {"data\\spider.3d", nullptr, true},
    {"data\\hind.3d", nullptr, true},
    {"data\\tunel.3d", "data\\tunelb.jpg", true},
    {"data\\ring.3d", "data\\ring.jpg", false},
    {"data\\abstr01.3d", "data\\back.jpg", false},
    {"data\\miasto.3d", nullptr, true},
    {"data\\abstr03.3d", nullptr, true},
    {"data\\fur.3d", "data\\metaback.jpg", false},
    {"data\\abstr02.3d", "data\\abstr02b.jpg", false},
    {"data\\tornado.3d", nullptr, true},
    {"data\\furball.3d", "data\\furball.jpg", false},
};

}  // namespace

const SceneStep& SceneStepOf(int step) {
  return kSceneSteps[step - kFirstSceneStep];
}

const StepTiming& ScheduleStep(int step) { return kSchedule[step]; }

int LocalTime(int step, ShowClock clock) {
  const auto formula = kSchedule[step].localTime;
  return formula ? formula(clock) : Wrap(clock);
}

ShowClock ShowEndClock() { return kSchedule[kEndPictureStep].endClock; }

ShowClock StepStartClock(int step) {
  return step == 0 ? 0 : kSchedule[step - 1].endClock + 1;
}

int StepAtClock(ShowClock clock) {
  int step = 0;
  while (step < kEndPictureStep && clock > kSchedule[step].endClock) {
    step = kSchedule[step].next;
  }
  return step;
}
