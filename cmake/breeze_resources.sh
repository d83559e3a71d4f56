#!/bin/sh
# breeze_resources.sh THEME-FOLDER QRC-FILE
# Lists Breeze's small icons as the resources ":/breeze/<name>.svg". Of two with one name, the first folder's is taken.
set -e
{
    echo '<RCC><qresource prefix="/breeze">'
    for folder in status/64 actions/16 status/16 places/16 devices/16 emblems/16 mimetypes/16 actions/22 status/22; do
        find -L "$1/$folder" -type f -name '*.svg' ! -name '*-symbolic*' | LC_ALL=C sort
    done | awk -F/ '!seen[$NF]++ { printf "<file alias=\"%s\">%s</file>\n", $NF, $0 }'
    echo '</qresource></RCC>'
} > "$2"
