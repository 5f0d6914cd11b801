// A test program of no cases: it makes the precompiled headers that the
// tree's test programs share (qovi_test_headers in cmake/QoviPch.cmake).
