# The program's pictures, compiled into a target and reachable as ":/name". Defined here, at the
# top of the build, so that any folder's target can take them whatever order the folders are
# added in. Format 1 of rcc's data leaves out each file's time of last change, which is only the
# time of its checkout.
function(velquira_add_artwork target)
    set(folder ${PROJECT_SOURCE_DIR}/resources)
    set(pictures
        icon-16.png icon-20.png icon-24.png icon-32.png icon-40.png icon-48.png icon-64.png
        icon-128.png icon-256.png
        banner.gif banner@2x.png
        salir.png salir@2x.png
        resultados.png resultados@2x.png
    )
    list(TRANSFORM pictures PREPEND ${folder}/)
    qt_add_resources(${target} velquira_artwork
        PREFIX /
        OPTIONS --format-version 1
        BASE ${folder}
        FILES ${pictures}
    )
endfunction()
