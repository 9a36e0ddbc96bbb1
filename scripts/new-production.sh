#!/usr/bin/env bash
# Makes a starter production in DIR, a folder that does not exist yet or is
# empty: a sheet with every setting (title, music, tempo, end, a scene and a
# picture) and a few tracks, one scene of its own, and the post-process and
# glow shaders of this repository, with a stand-in music and picture to
# replace. Its sheet is compiled into its Data/ with the track tool built in
# build/, so that demo, preview and capture play it at once from DIR.
#
# Usage: scripts/new-production.sh DIR
set -euo pipefail
if [[ $# -ne 1 || -z $1 ]]; then
  echo "usage: scripts/new-production.sh DIR" >&2
  exit 2
fi
dir=$1
root=$(cd "$(dirname "$0")/.." && pwd)
track=$root/build/bin/track
if [[ -e $dir && ( ! -d $dir || -n $(ls -A "$dir") ) ]]; then
  echo "scripts/new-production.sh: $dir is there already and not an empty folder; name a new one" >&2
  exit 1
fi
if [[ ! -x $track ]]; then
  echo "scripts/new-production.sh: build the tools first: scripts/build.sh build" >&2
  exit 1
fi

mkdir -p "$dir/Data"
# The stand-ins: the example production's music, at 120 beats a minute, and
# the repository's small emblem.
cp "$root/examples/hi-dad/Data/Song.mp3" "$dir/Data/music.mp3"
cp "$root/Data/g.jpg" "$dir/Data/logo.jpg"
# What the post-process and the glow draw with.
cp "$root"/Data/{VeskProc.vert,VeskProc.frag,Blit.vert,Blit.frag,Blur.frag,Mix.frag} "$dir/Data/"

cat > "$dir/Data/Scene.frag" << 'GLSL'
#version 130
// The starter's scene, drawn over the whole scene target every frame: a sky
// of two colours that sway with the time, and the picture Logo in the
// middle, lit up on every beat by the track "Pulse".

uniform float Time;        // seconds
uniform vec2 Resolution;   // the scene target's size in pixels
uniform sampler2D Logo;    // the sheet's picture Logo
uniform float Pulse;       // the sheet's track "Pulse"

void main()
{
    vec2 uv = gl_FragCoord.xy / Resolution;
    vec3 sky = mix(vec3(0.05, 0.1, 0.3), vec3(0.6, 0.2, 0.4), uv.y + 0.2 * sin(Time + 3.0 * uv.x));
    // From the middle in halves of the height; the logo fills the middle half.
    vec2 p = (gl_FragCoord.xy - 0.5 * Resolution) / (0.5 * Resolution.y);
    // A picture's top row is at t = 0: t runs down the picture.
    vec3 logo = texture(Logo, vec2(p.x + 0.5, 0.5 - p.y)).rgb * (1.0 + Pulse);
    bool inside = abs(p.x) < 0.5 && abs(p.y) < 0.5;
    gl_FragColor = vec4(inside ? logo : sky, 1.0);
}
GLSL

cat > "$dir/production.sheet" << 'SHEET'
# The production: its settings, then its tracks. build/bin/track --help
# describes them all. Rows: 8 a beat, 32 a bar, written BAR:BEAT[:ROW].

title "my production"
music "Data/music.mp3"         # a stand-in: put your own MP3 in Data/ and name it here
tempo 120                      # your music's beats a minute
end 4:0                        # where the show ends: bar 4, 8 s at 120
scene 0 "Data/Scene.frag"      # what "Part" 0 draws; add scene 1, 2, ... of your own
picture Logo "Data/logo.jpg"   # a 'uniform sampler2D Logo' in any scene

# Which scene plays.
track Part
0:0     0  step

# The scene's uniform float Pulse: 1 on every beat, gone after 6 rows.
track Pulse
repeat every 1 beat from 0:0 to 4:0
0       1  linear
0:0:6   0  step
end

# The screen post-process, blended in by "VeskProc Mix": the colour's
# "Red", "Green" and "Blue", waves ("Distortion"), tears ("Distortion2"),
# "Flash" and "Invert". Take these tracks out to go without it.
track VeskProc Mix
0:0     1  step

track Red
0:0     1  step

track Green
0:0     1  step

track Blue
0:0     1  step

track Distortion
0:0     0    step
2:0     0.4  linear
4:0     0    step

# The glow: the picture at "Bloom Dry", its glow at "Bloom Wet". Take these
# tracks out to go without it.
track Bloom Dry
0:0     1  step

track Bloom Wet
0:0     0.5  step
SHEET

"$track" compile "$dir/production.sheet" "$dir/Data" > /dev/null
cat << TEXT
A new production in $dir. From there:
  $root/build/bin/preview                      play it and follow your edits
  $root/build/bin/capture --at 2 --png frame.png
  $root/scripts/release.sh NAME .               the archives, in dist/
Its sheet is $dir/production.sheet; docs/productions.md tells the rest.
TEXT
