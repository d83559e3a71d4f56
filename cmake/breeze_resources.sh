#!/bin/sh
# breeze_resources.sh THEME-FOLDER QRC-FILE
# Lists Breeze's small icons as the resources ":/breeze/<name>.svg". Of two with one name, the first folder's is taken.
# Their names, one a line in byte order, go beside QRC-FILE, and into the resource ":/breeze-names" of a resource file of
# their own beside it (QRC-FILE's name with "_names"), stored as they stand, so that the program can tell which icons
# exist without looking up their files, nor registering the icons before it draws one.
set -e
names="${2%.qrc}.names"
{
    echo '<RCC><qresource prefix="/breeze">'
    for folder in status/64 actions/16 status/16 places/16 devices/16 emblems/16 mimetypes/16 actions/22 status/22; do
        find -L "$1/$folder" -type f -name '*.svg' ! -name '*-symbolic*' | LC_ALL=C sort
    done | awk -F/ -v names="$names" '!seen[$NF]++ {
        printf "<file alias=\"%s\">%s</file>\n", $NF, $0
        print substr($NF, 1, length($NF) - 4) | "LC_ALL=C sort > \"" names "\""
    }'
    echo '</qresource></RCC>'
} > "$2"
{
    echo '<RCC><qresource prefix="/">'
    echo "<file alias=\"breeze-names\" compression-algorithm=\"none\">$(basename "$names")</file>"
    echo '</qresource></RCC>'
} > "${2%.qrc}_names.qrc"
