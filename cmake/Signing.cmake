# Authenticode signing of what the disc and the button manager ship.
#
#   sign_shipped_programs(targets...)   each target's file is signed as soon as it is linked (called
#                                       where the target is made)
#   SIGN_PROGRAM_COMMAND                the command that signs the files named after it
#
# The disc author's certificate: DISC_SIGNING_PFX names its PKCS#12 file when the build is
# configured; its password (DISC_SIGNING_PASSWORD) and the optional time-stamp server
# (DISC_SIGNING_TIMESTAMP_URL) are read from the environment when a file is signed, so neither is
# written into the build folder. Without DISC_SIGNING_PFX the build signs with a throwaway
# certificate of its own, made once in the build folder: the programs then take the same path as a
# release's (the same files, the same checks in disc-check), and the build says that they are not
# signed for release.

function(sign_shipped_programs)
  if(WIN32)
    foreach(target IN LISTS ARGN)
      add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${SIGN_PROGRAM_COMMAND} $<TARGET_FILE:${target}> VERBATIM)
    endforeach()
  endif()
endfunction()

if(NOT WIN32)
  return()
endif()

find_program(OSSLSIGNCODE osslsigncode REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(sign_script ${PROJECT_SOURCE_DIR}/scripts/sign-programs.sh)

if(NOT "$ENV{DISC_SIGNING_PFX}" STREQUAL "")
  get_filename_component(pfx "$ENV{DISC_SIGNING_PFX}" ABSOLUTE)
  if(NOT EXISTS ${pfx})
    message(FATAL_ERROR "DISC_SIGNING_PFX names no file: ${pfx}")
  endif()
  # The file's name is part of the command, so a build with another certificate signs everything
  # again; the password stays in the environment.
  set(SIGN_PROGRAM_COMMAND ${CMAKE_COMMAND} -E env DISC_SIGNING_PFX=${pfx} ${sign_script})
  message(STATUS "Signing with the certificate of ${pfx}")
else()
  find_program(OPENSSL openssl REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  set(throwaway ${CMAKE_BINARY_DIR}/throwaway-signer)
  if(NOT EXISTS ${throwaway}/certificate.pem)
    file(MAKE_DIRECTORY ${throwaway})
    execute_process(
      COMMAND ${OPENSSL} req -x509 -newkey rsa:2048 -nodes -days 3650 -keyout ${throwaway}/key.pem
              -out ${throwaway}/certificate.pem -subj "/CN=Unreleased build (throwaway certificate)"
              -addext extendedKeyUsage=codeSigning
      RESULT_VARIABLE made OUTPUT_QUIET ERROR_QUIET)
    if(NOT made EQUAL 0)
      message(FATAL_ERROR "openssl could not make the build's throwaway signing certificate")
    endif()
  endif()
  set(SIGN_PROGRAM_COMMAND ${CMAKE_COMMAND} -E env --unset=DISC_SIGNING_PFX ${sign_script}
      --certificate ${throwaway}/certificate.pem --key ${throwaway}/key.pem)
  message(NOTICE "No DISC_SIGNING_PFX: the programs are signed with a throwaway certificate, not for release")
endif()
