#pragma once
// Control ids of a monitor window's children (GetDlgCtrlID), so that tools and the end-to-end
// tests find them from outside the process. The window's class name is "TfMonitorScreen".
enum TMonitorScreenControlId : int {
  idPanelSize_Top = 101,
  idPanelSize_Bottom,
  idPanelSize_Left,
  idPanelSize_Right,
  idPanel_Monitor,
  idPanelMonitorCaption,
  idPanelNum,
  idL_MonName,
  idLabel_MonSize,
  idL_MonHardwareID,
  idchkLiveView,
  idPanelTop,
  idL_MonPrimary,
  idedDescription,
  idPanelScreen,
  idImage32,
  idPanel_Brightness,
};
