# Sourced by the other scripts: a private X server and a fresh Wine prefix, and their clean-up.
#   orv_desktop_start [MODE] [DPI]
#       sets DISPLAY, WINEPREFIX; MODE "single" (default) is one 1600 x 1000 screen, "dual" two
#       monitors side by side, "hidpi" one 2880 x 1800 screen at DPI 144 (a 150 % laptop);
#       DPI sets the prefix's LogPixels before any program starts (Wine has one DPI for all monitors)
#       ORV_TOP_PANEL=N gives the desktop a work area without its top N pixels, as a panel at the top
#       of the screen would (Wine reads the root's _NET_WORKAREA when its server starts; seen on
#       the dual desktop, not on Xvfb's)
#   orv_desktop_stop           ends every process started here
# Two monitors need Xorg's dummy driver (Xvfb cannot place screens side by side for Wine).

ORV_DESKTOP_PIDS=()
ORV_DESKTOP_DIR=""

orv_free_display() {
  local n=${ORV_DISPLAY_BASE:-90}
  while [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ]; do n=$((n + 1)); done
  echo "$n"
}

orv_wait_for_x() {
  for _ in $(seq 1 100); do
    xdpyinfo -display "$1" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "desktop: X server $1 did not start" >&2
  return 1
}

orv_write_dual_config() {
  cat >"$1" <<'XCONF'
Section "ServerFlags"
  Option "Xinerama" "true"
  Option "AutoAddDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "Card0"
  Driver "dummy"
  VideoRam 65536
EndSection
Section "Device"
  Identifier "Card1"
  Driver "dummy"
  VideoRam 65536
EndSection
Section "Monitor"
  Identifier "Monitor0"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
  Modeline "1280x1024" 108.00 1280 1328 1440 1688 1024 1025 1028 1066 +hsync +vsync
EndSection
Section "Monitor"
  Identifier "Monitor1"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
  Modeline "1024x768" 65.00 1024 1048 1184 1344 768 771 777 806 -hsync -vsync
EndSection
Section "Screen"
  Identifier "Screen0"
  Device "Card0"
  Monitor "Monitor0"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "1280x1024"
  EndSubSection
EndSection
Section "Screen"
  Identifier "Screen1"
  Device "Card1"
  Monitor "Monitor1"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "1024x768"
  EndSubSection
EndSection
Section "ServerLayout"
  Identifier "Layout"
  Screen 0 "Screen0"
  Screen 1 "Screen1" RightOf "Screen0"
EndSection
XCONF
}

orv_desktop_start() {
  local mode=${1:-single}
  local dpi=${2:-}
  [ "$mode" = hidpi ] && dpi=${dpi:-144}
  ORV_DESKTOP_DIR=$(mktemp -d /tmp/orvanel-desktop.XXXXXX)
  local n
  n=$(orv_free_display)
  export DISPLAY=":$n"
  if [ "$mode" = dual ] && [ -x /usr/lib/xorg/Xorg ]; then
    orv_write_dual_config "$ORV_DESKTOP_DIR/xorg.conf"
    /usr/lib/xorg/Xorg "$DISPLAY" -config "$ORV_DESKTOP_DIR/xorg.conf" -noreset -nolisten tcp \
      -logfile "$ORV_DESKTOP_DIR/xorg.log" >/dev/null 2>&1 &
  elif [ "$mode" = hidpi ]; then
    Xvfb "$DISPLAY" -screen 0 2880x1800x24 -nolisten tcp >/dev/null 2>&1 &
  else
    Xvfb "$DISPLAY" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
  fi
  ORV_DESKTOP_PIDS+=($!)
  orv_wait_for_x "$DISPLAY"
  if [ -n "${ORV_TOP_PANEL:-}" ]; then
    local size
    size=$(xdpyinfo -display "$DISPLAY" | sed -nE 's/^ *dimensions: *([0-9]+)x([0-9]+) pixels.*/\1 \2/p')
    set -- $size
    xprop -display "$DISPLAY" -root -f _NET_WORKAREA 32c \
      -set _NET_WORKAREA "0, $ORV_TOP_PANEL, $1, $(($2 - ORV_TOP_PANEL))"
  fi

  export WINEPREFIX="$ORV_DESKTOP_DIR/wine"
  export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  # Seen once: a prefix left without its system DLLs, after which nothing starts. Make it again.
  local try
  for try in 1 2 3; do
    wineboot --init </dev/null >/dev/null 2>&1
    wineserver -w
    [ -f "$WINEPREFIX/drive_c/windows/system32/kernel32.dll" ] && break
    wineserver -k >/dev/null 2>&1
    rm -rf "$WINEPREFIX"
  done
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v UseXVidMode /d N /f </dev/null >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f </dev/null >/dev/null 2>&1
  wine winecfg -v win10 </dev/null >/dev/null 2>&1
  if [ -n "$dpi" ]; then
    # Read when the next wineserver starts: after the wait below.
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f </dev/null >/dev/null 2>&1
  fi
  wineserver -w
  # Wine's services must run before ctest starts, detached from its output pipe.
  setsid wineserver -p </dev/null >/dev/null 2>&1
  setsid wine cmd /c exit </dev/null >/dev/null 2>&1
  echo "desktop: DISPLAY=$DISPLAY WINEPREFIX=$WINEPREFIX ($mode${dpi:+, $dpi DPI}${ORV_TOP_PANEL:+, top panel $ORV_TOP_PANEL})"
}

orv_desktop_stop() {
  if [ -n "${WINEPREFIX:-}" ]; then
    wineserver -k >/dev/null 2>&1 || true
  fi
  for pid in "${ORV_DESKTOP_PIDS[@]}"; do
    kill "$pid" >/dev/null 2>&1 || true
    wait "$pid" 2>/dev/null || true
  done
  ORV_DESKTOP_PIDS=()
  [ -n "$ORV_DESKTOP_DIR" ] && rm -rf "$ORV_DESKTOP_DIR"
  ORV_DESKTOP_DIR=""
}
