// setui_w12: the dsbaseAPI plug-in with a camera object.
#pragma once

#include "BundleIdentifiers.h"
#include "DriverTables.h"
#include "setui/common/PluginApplication.h"
#include "setui/newer/EditorDialogClasses.h"
#include "setui/newer/GammaTablePane.h"
#include "setui/newer/PluginTraits.h"
#include "setui/newer/ToneCurveDialogClass.h"

namespace setui::w12 {

// The plug-in's own window classes (its main dialog).
void RegisterWindowClasses();

// Traits of setui_w12: the dsbaseAPI table, a communication-error alert built on the newer alerts,
// and this plug-in's bundle identifier.
struct Traits : newer::PluginTraits<camlink::dsbaseAPI, CommunicationErrorAlert<NewerAlerts>> {
  static constexpr const char* kBundleIdentifier = camlink::kSetuiW12BundleIdentifier;
  static void RegisterClasses() {
    // The shared newer classes are registered before this plug-in's own window classes and panes.
    PluginTraits::RegisterClasses();
    RegisterWindowClasses();
    // The gamma-table pane is registered with the blank hidden-graph option.
    newer::CGammaTablePane::Register(newer::HiddenGraph::Blank);
    // The tone-curve and editor dialogs are bound to this plug-in's application type; the
    // tone-curve dialog uses the first-count checked-slot mode and the editor dialogs take 6 as
    // their count argument.
    newer::RegisterToneCurveDialog<PluginApplication<Traits>, newer::CheckedSlots::FirstCount>();
    newer::RegisterEditorDialogs<PluginApplication<Traits>, 6>();
  }
};
using CSettingUIApp = PluginApplication<Traits>;
using COrvaDialog = setui::COrvaDialog<NewerAlerts>;
using CToneCurveWin = newer::CToneCurveDialog;
using CJpegQualityWin = newer::CJpegQualityDialog;
using CColorMatrixWin = newer::CColorMatrixDialog;
using CColorMatrixConfWin = newer::CColorMatrixConfirmation;
using CDevelopParamWin = newer::CDevelopParamDialog;
using CDevelopParamConfWin = newer::CDevelopParamConfirmation;

}  // namespace setui::w12
