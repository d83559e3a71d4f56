# The target npm_packages installs this folder's package.json into npm/ of the build folder, for the tests that depend
# on it. After changing that file, run here: npm install --package-lock-only --omit-lockfile-registry-resolved

set(npm_manifests ${CMAKE_CURRENT_LIST_DIR}/package.json ${CMAKE_CURRENT_LIST_DIR}/package-lock.json)
set(npm_folder ${PROJECT_BINARY_DIR}/npm)
add_custom_command(
    OUTPUT ${npm_folder}/installed
    COMMAND ${CMAKE_COMMAND} -E copy ${npm_manifests} ${npm_folder}
    COMMAND npm ci --prefix ${npm_folder} --include=dev --ignore-scripts --prefer-offline --no-audit --no-fund --loglevel=error
    COMMAND ${CMAKE_COMMAND} -E touch ${npm_folder}/installed
    DEPENDS ${npm_manifests}
    COMMENT "Installing the tests' npm packages"
    VERBATIM)
add_custom_target(npm_packages DEPENDS ${npm_folder}/installed)
