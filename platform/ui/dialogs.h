// Results of modal windows and the kinds of message boxes.
#pragma once

#include <QString>

namespace kavro::platform {

// How a modal window ended. mrNone means "still running" on a form and "no choice" elsewhere.
enum class TModalResult {
    mrNone,
    mrOk,
    mrCancel,
    mrAbort,
    mrRetry,
    mrIgnore,
    mrYes,
    mrNo,
    mrClose
};

enum class TMsgDlgType { mtInformation, mtWarning, mtQuestion, mtError };

enum class TMsgButtons { mbOK, mbYesNo };

QString ModalResultName(TModalResult result);

// The button a box answers with when nobody chose one: OK for an OK box, No for a Yes/No box (the
// choice that confirms nothing).
TModalResult DefaultAnswer(TMsgButtons buttons);

// Whether `answer` is one of the buttons of a box.
bool IsButtonOf(TModalResult answer, TMsgButtons buttons);

// A message box as it was asked for.
struct TMessageBoxRequest {
    QString text;
    QString caption;
    TMsgButtons buttons = TMsgButtons::mbOK;
    TMsgDlgType kind = TMsgDlgType::mtInformation;
};

}  // namespace kavro::platform
