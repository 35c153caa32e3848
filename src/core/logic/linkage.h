#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "logic/action_code.h"
#include "record/device_record.h"

namespace norvane::logic {

inline constexpr std::size_t kDigitalInputs = 32;  // X0–X31, rules 0–31
inline constexpr std::size_t kAnalogueInputs = 8;  // ADC0–ADC7, rules 32–39
inline constexpr std::size_t kLinkageRules = kDigitalInputs + kAnalogueInputs;
inline constexpr std::size_t kLinkageTargets = 36;  // Y0–Y31, then PWM0–PWM3
inline constexpr std::size_t kRelayTargets = 32;

// When a digital input's rule acts; the record keeps any byte, these are the ones the tool offers.
enum class TriggerMode : std::uint8_t { FollowState = 0, RisingEdge = 1, FallingEdge = 2 };
enum class AdcRange : std::uint8_t { Counts = 0, MilliAmps20 = 1, Volts5 = 2, Volts10 = 3 };
enum class AdcComparison : std::uint8_t { AtLeastValue1 = 0, BetweenValues = 1, FollowBothValues = 2 };

// The texts offered for each, in code order (UTF-8).
std::span<const char* const> triggerModeTexts();
std::span<const char* const> adcRangeTexts();
std::span<const char* const> adcComparisonTexts();

// An analogue input's condition. Range and comparison are the stored bytes, which may lie beyond the
// offered texts when a module or a file holds them so.
struct AdcCondition {
    std::uint8_t range = 0;
    std::uint8_t comparison = 0;
    std::uint16_t value1 = 0;  // counts, or hundredths of mA or V
    std::uint16_t value2 = 0;
    bool operator==(const AdcCondition&) const = default;
};

// One input's 36 actions, two bits each.
struct LinkageRule {
    std::array<std::uint8_t, 9> bytes{};

    ActionCode target(std::size_t t) const;
    void setTarget(std::size_t t, ActionCode code);
    bool operator==(const LinkageRule&) const = default;
};

// "Y5" or "PWM2".
std::string targetName(std::size_t t);
// "X5" or "ADC2".
std::string ruleSourceName(std::size_t r);

std::uint8_t triggerMode(const record::DeviceRecord& record, std::size_t input);
void setTriggerMode(record::DeviceRecord& record, std::size_t input, std::uint8_t mode);
AdcCondition adcCondition(const record::DeviceRecord& record, std::size_t k);
void setAdcCondition(record::DeviceRecord& record, std::size_t k, const AdcCondition& condition);
LinkageRule linkageRule(const record::DeviceRecord& record, std::size_t r);
void setLinkageRule(record::DeviceRecord& record, std::size_t r, const LinkageRule& rule);

// The one-to-one presets: every digital input's rule leaves all targets unchanged but its own output Yj,
// which gets `code`. The analogue inputs' rules and the trigger modes stay as they are.
void applyOneToOne(record::DeviceRecord& record, ActionCode code);

}  // namespace norvane::logic
