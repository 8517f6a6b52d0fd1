#!/bin/bash
# Starts Delvo on a Linux handheld: this script sits beside the folder
# "delvo" in the ports folder. With a port manager's control folder it takes
# the pad mapping from there; without one SDL's own game-controller mapping
# reads the pad. Everything the game prints goes to delvo/log.txt.
here=$(cd "$(dirname "$0")" && pwd)
gamedir=$here/delvo
exec >"$gamedir/log.txt" 2>&1

XDG_DATA_HOME=${XDG_DATA_HOME:-$HOME/.local/share}
controlfolder=""
for dir in /opt/system/Tools/PortMaster /opt/tools/PortMaster "$XDG_DATA_HOME/PortMaster" \
           /roms/ports/PortMaster /roms2/ports/PortMaster; do
    if [ -f "$dir/control.txt" ]; then
        controlfolder=$dir
        break
    fi
done
export SDL12COMPAT_USE_GAME_CONTROLLERS=1
if [ -n "$controlfolder" ]; then
    echo "controls from $controlfolder/control.txt"
    # shellcheck disable=SC1091
    . "$controlfolder/control.txt"
    get_controls
    [ -z "$sdl_controllerconfig" ] || export SDL_GAMECONTROLLERCONFIG="$sdl_controllerconfig"
fi

cd "$gamedir" || exit 1
export LD_LIBRARY_PATH="$gamedir/libs${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
./delvo
status=$?
echo "delvo ended with status $status"
exit $status
