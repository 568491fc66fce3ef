# The upstream version a Debian changelog line names, with what a packager adds around it taken
# off: the epoch (1:), the Debian revision (-1, -1~bpo12+1), and a repack's or a backport's
# suffix after the upstream version (+ds, +dfsg1, ~rc1). Usable from a build and from cmake -P.
#   velquira_changelog_version(LINE OUT_VAR): OUT_VAR is the version as upstream writes it, or
#   empty when LINE is no entry for velquira.
function(velquira_changelog_version line out)
    set(version "")
    if(line MATCHES "^velquira \\(([0-9]+:)?([0-9][A-Za-z0-9.+~:-]*)\\) ")
        set(version "${CMAKE_MATCH_2}")
        # (the revision is what follows the last hyphen; a version without one is native)
        string(REGEX REPLACE "-[A-Za-z0-9.+~]+$" "" version "${version}")
        string(REGEX REPLACE "[+~].*$" "" version "${version}")
    endif()
    set(${out} "${version}" PARENT_SCOPE)
endfunction()
