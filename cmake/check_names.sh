#!/bin/sh
# check_names.sh SRC: fails when two headers define a class, struct or enumeration of the same name. The libraries are
# shared, so two different types of one name would share their inline functions and tables at run time and corrupt
# each other's objects. A nested type defined outside its class (`struct TOuter::TInner :`) is not a second one.
# TOraScript is both the metadata layer's generator template and the script runner's class; a template and a class
# have different symbols, and no file includes both.
duplicates=$(grep -rhoE --include='*.h' '^(class|struct|enum class|enum) T[A-Za-z0-9_]+( final)? *(\{|:($|[^:]))|^QUILLON_ENUM\(T[A-Za-z0-9_]+' "$1" |
    sed -E 's/^(class|struct|enum class|enum|QUILLON_ENUM\() *//; s/[ :{(].*//' | sort | uniq -d | grep -vx 'TOraScript')
if [ -n "$duplicates" ]; then
    echo "error: these names are defined by more than one header: $duplicates" >&2
    exit 1
fi
