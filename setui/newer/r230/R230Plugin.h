// setui_r230: the newer plug-in on the table without a camera object.
#pragma once

#include "BundleIdentifiers.h"
#include "DriverTables.h"
#include "setui/common/PluginApplication.h"
#include "setui/newer/EditorDialogClasses.h"
#include "setui/newer/GammaTablePane.h"
#include "setui/newer/PluginTraits.h"
#include "setui/newer/ToneCurveDialogClass.h"

namespace setui::r230 {

// The plug-in's own window classes (its main dialog).
void RegisterWindowClasses();

// setui_r230's traits: the newer plug-in on a dsEXPBASEAPI_FUNCTBL table, whose communication
// failures show the newer plug-ins' alert.
struct Traits : newer::PluginTraits<camlink::dsEXPBASEAPI_FUNCTBL, CommunicationErrorAlert<NewerAlerts>> {
  static constexpr const char* kBundleIdentifier = camlink::kSetuiR230BundleIdentifier;
  static void RegisterClasses() {
    // The common newer classes are registered first, then this plug-in's main dialog, then the
    // graph pane that the tone-curve dialog shows.
    PluginTraits::RegisterClasses();
    RegisterWindowClasses();
    newer::CGammaTablePane::Register(newer::HiddenGraph::FrameOnly);
    // CheckedSlots::All: the tone-curve dialog checks all twelve point slots of a curve against
    // 0...255, not only the first count.
    newer::RegisterToneCurveDialog<PluginApplication<Traits>, newer::CheckedSlots::All>();
    newer::RegisterEditorDialogs<PluginApplication<Traits>, 1>();
  }
};
using CR230CameraApp = PluginApplication<Traits>;
using COrvaDialog = setui::COrvaDialog<NewerAlerts>;
using CR230ToneCurveWin = newer::CToneCurveDialog;
using CR230JpegQualityWin = newer::CJpegQualityDialog;
using CR230ColorMatrixWin = newer::CColorMatrixDialog;
using CR230ColorMatrixConfWin = newer::CColorMatrixConfirmation;
using CR230DevelopParamWin = newer::CDevelopParamDialog;
using CR230ParamConfWin = newer::CDevelopParamConfirmation;

}  // namespace setui::r230
