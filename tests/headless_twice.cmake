message(STATUS "headless")
