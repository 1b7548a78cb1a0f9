# The distribution's hardening for the programs as built and shipped: stack protector,
# _FORTIFY_SOURCE, format checks, full RELRO with bind-now, and position-independent
# executables. Where dpkg-buildflags exists the flags are its own (all hardening features on),
# so they follow the distribution; elsewhere Debian 12's set stands in. Only the hardening flags
# are taken: optimisation and debug information stay the build type's.
#
# Not for the sanitizer and fuzz builds: they are test builds that are never shipped, and their
# instrumentation replaces the checked functions that _FORTIFY_SOURCE calls.
function(dazuvuz_distribution_hardening compileFlags linkFlags)
  set(compile -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat -Werror=format-security)
  set(link -Wl,-z,relro -Wl,-z,now)
  find_program(DPKG_BUILDFLAGS_PROGRAM dpkg-buildflags)
  if(DPKG_BUILDFLAGS_PROGRAM)
    set(compile)
    set(link)
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
      execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS_PROGRAM} --get ${kind}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
      separate_arguments(flags UNIX_COMMAND "${flags}")
      foreach(flag IN LISTS flags)
        if(flag MATCHES "^-D_FORTIFY_SOURCE|^-fstack-protector|^-fstack-clash-protection|^-fcf-protection|^-Wformat|^-Werror=format-security|^-mbranch-protection")
          list(APPEND compile ${flag})
        elseif(flag MATCHES "^-Wl,-z,")
          list(APPEND link ${flag})
        endif()
      endforeach()
    endforeach()
  endif()
  # _FORTIFY_SOURCE checks only what the optimiser can see, and warns without it.
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    list(FILTER compile EXCLUDE REGEX "^-D_FORTIFY_SOURCE")
  endif()
  set(${compileFlags} ${compile} PARENT_SCOPE)
  set(${linkFlags} ${link} PARENT_SCOPE)
endfunction()

option(DAZUVUZ_HARDENING "Build with the distribution's hardening flags" ON)
if(DAZUVUZ_HARDENING AND NOT DAZUVUZ_SANITIZE AND NOT DAZUVUZ_FUZZ)
  dazuvuz_distribution_hardening(hardeningCompileFlags hardeningLinkFlags)
  list(JOIN hardeningCompileFlags " " compileText)
  list(JOIN hardeningLinkFlags " " linkText)
  message(STATUS "Hardening: ${compileText} ${linkText}, position-independent executables")
  add_compile_options(${hardeningCompileFlags})
  add_link_options(${hardeningLinkFlags})
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
endif()
