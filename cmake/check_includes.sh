#!/bin/sh
# check_includes.sh FOLDER ALLOWED ALL STAMP: fails when FOLDER includes a folder that its library does not use.
# ALLOWED and ALL are folder names joined by "|".
if grep -rnE --include='*.h' --include='*.cpp' "^# *include +[\"<](\.\.|$3)/" "$1" | grep -vE "include +[\"<]($2)/"; then
    echo "error: these includes reach a folder that is not under USES in $1/CMakeLists.txt" >&2
    exit 1
fi
touch "$4"
