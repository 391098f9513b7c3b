#!/bin/sh
# Installs what the build and the tests need when it is missing (Debian
# packages): compiler and CMake, GoogleTest and Google Benchmark, cairo and
# pango with a Japanese font for the PDF printer, qpdf to join PDF reports,
# JSON/XML/option libraries, the readers the tests check written files with
# (poppler-utils, qpdf, rsvg-convert, ezdxf, gerbv with PIL to measure its
# images, KiCad's Python module, admesh) and openEMS for
# the field-simulation check.
set -e
need=""
have_cmd() { command -v "$1" >/dev/null 2>&1; }
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "ok installed"; }
have_cmd g++ || need="$need g++"
have_cmd cmake || need="$need cmake"
have_cmd pkg-config || need="$need pkg-config"
have_cmd clang-format || need="$need clang-format"
[ -f /usr/include/gtest/gtest.h ] || need="$need libgtest-dev libgmock-dev"
[ -f /usr/include/benchmark/benchmark.h ] || need="$need libbenchmark-dev"
pkg-config --exists pangocairo 2>/dev/null || need="$need libcairo2-dev libpango1.0-dev"
[ -f /usr/include/zlib.h ] || need="$need zlib1g-dev"
[ -f /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf ] || need="$need fonts-ipafont-gothic"
for p in poppler-utils qpdf libqpdf-dev nlohmann-json3-dev libcli11-dev \
         libpugixml-dev librsvg2-bin python3-ezdxf gerbv admesh python3-pil kicad \
         openems python3-openems libhdf5-dev python3-numpy python3-h5py; do
  have_pkg "$p" || need="$need $p"
done
[ -z "$need" ] && exit 0
echo "tazu: installing$need" >&2
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $need
