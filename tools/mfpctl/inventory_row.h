// One printer's row of mfpctl inventory: what the libraries' exports told about its device, each
// value exactly as the export gave it, with the last error that makes it unknown.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "driver_library.h"
#include "model_code.h"
#include "tolsen.h"

namespace mfpctl {

// The questions an inventory asks, selectable with --only.
enum class Question { Address, Model, Features, Policies, Hsp, Boxes, Config, Count };
inline constexpr size_t kQuestionCount = static_cast<size_t>(Question::Count);
using QuestionSet = std::array<bool, kQuestionCount>;

// "address", "model", ... as --only names them.
const char *QuestionName(Question question);

struct FlagAnswer {
    int value = 0;
    DWORD lastError = 0;  // 0: value is the device's answer
};

struct InventoryRow {
    std::string printer;
    QuestionSet asked{};
    // GetIPAddress
    std::string address;  // empty: no address
    bool ipv6 = false;
    bool ipx = false;
    // GetMFPModel, AbvPrinterCheck
    FlagAnswer model;
    std::string featureCode;
    DWORD featuresError = 0;
    // The five policy exports, in Policies() order
    std::array<FlagAnswer, 5> policies{};
    // GetHSPStatusEx
    FlagAnswer hsp;
    // GetBoxInfo: its result and the boxes handed back
    int boxResult = 0;
    DWORD boxesError = 0;
    bool boxesRead = false;
    int boxCount = 0;
    // GetQX4DeviceCfgEx, with the model code found from the device's model name (or forced)
    std::optional<DeviceModel> deviceModel;  // none when the model code was forced
    std::optional<int> modelCode;            // the code the record was asked with
    int configResult = 0;
    DWORD configError = 0;
    TOLSEN_DEVICE_CONFIG record{};
    // No device question got an answer in time.
    bool silent = false;
    double seconds = 0;

    bool Asked(Question question) const { return asked[static_cast<size_t>(question)]; }
};

// The exports an inventory calls, looked up once.
class InventoryExports {
public:
    InventoryExports();
    // Empty when every export needed for the questions was found, else what is missing.
    std::string Missing(const QuestionSet &questions) const;
    // Asks the printer every selected question. The first device question is asked alone; when
    // the device does not answer it in time, the others are asked all at once, so that a silent
    // device costs two requests' timeouts instead of one per question.
    InventoryRow Ask(const std::string &printer, const QuestionSet &questions, const std::string &brand,
                     std::optional<int> forcedModel) const;

private:
    void AskPolicy(size_t policy, InventoryRow &row, const std::string &brand) const;
    void AskOne(Question question, InventoryRow &row, const std::string &brand, std::optional<int> forcedModel) const;

    DriverLibrary mirvale_;
    DriverLibrary tolsen_;
};

// Whether every value the row holds is the device's answer.
bool RowAnswered(const InventoryRow &row);

}  // namespace mfpctl
