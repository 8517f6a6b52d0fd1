# Sourced by the scripted plays: a virtual display, and the game's process in
# it ($game), stopped again however the script ends.

xvfb=""
game=""

# Starts Xvfb on display $1 (":93") and waits until it answers; DISPLAY is set.
start_display() {
    Xvfb "$1" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    export DISPLAY="$1"
    for _ in $(seq 50); do
        xdpyinfo >/dev/null 2>&1 && return 0
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
    done
    echo "Xvfb did not start on $1" >&2
    exit 1
}

# Waits up to ten seconds for the game's window; its id goes to $window.
find_window() {
    window=""
    for _ in $(seq 50); do
        window=$(xdotool search --class delvo 2>/dev/null | head -1) || true
        [ -n "$window" ] && return 0
        sleep 0.2
    done
    return 1
}

# Asks the game to close (SDL takes the signal as a close request, and the
# game leaves through its own path, which needs the display still there),
# then makes sure it has gone.
stop_game() {
    [ -n "$game" ] || return 0
    if kill "$game" 2>/dev/null; then
        for _ in $(seq 50); do
            kill -0 "$game" 2>/dev/null || break
            sleep 0.1
        done
        kill -9 "$game" 2>/dev/null || true
    fi
    wait "$game" 2>/dev/null || true
    game=""
}

# The game first, then the display.
stop_session() {
    stop_game
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
        xvfb=""
    fi
}

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# Waits up to $1 tenths of a second (10 s by default) for the game to end;
# its exit status goes to $status.
finish() {
    for _ in $(seq "${1:-100}"); do
        kill -0 "$game" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$game" 2>/dev/null && fail "the game did not end"
    status=0
    wait "$game" || status=$?
    game=""
}

# A screenshot of the game's window into $out.
shot() { # name
    kill -0 "$game" 2>/dev/null || fail "the game is no longer running; no $1 shot"
    import -window "$window" "$out/$1.png"
    echo "screenshot: $out/$1.png"
}

# A press as a player makes it.
press() { # key
    xdotool keydown "$1"
    sleep 0.1
    xdotool keyup "$1"
    sleep 0.4
}
